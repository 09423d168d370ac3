// The in-memory form of one file: its lines, its name and every per-file
// setting with its value at creation.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/codepages.h"
#include "core/owned.h"
#include "store/diskidentity.h"
#include "core/textcolumns.h"
#include "store/lineend.h"
#include "store/screenlink.h"

namespace ostrel {

struct Editor;
struct LineRecord;
struct PrefixStore;  // the prefix-area work store
struct Journal;      // what UNDO and REDO take back and put again (store/journal.h)
struct TurnLog;      // what this turn changed, for the recovery journal (store/turnlog.h)

// Screen areas with a colour of their own, in the order of the colour words.
enum ColourArea : int {
  kArrowColour, kCmdlineColour, kCurlineColour, kFileareaColour, kIdlineColour,
  kPendingColour, kPrefixColour, kScaleColour, kPfkeyColour, kTablineColour,
  kTofeofColour, kColourAreas
};

// Slots 0 to 5 are working marks of the prefix and cursor commands, 6 to 20
// hold the POINT names, and 21 the line CURSOR HOME returns to.
inline constexpr int kMarkSlots = 22;
inline constexpr int kFirstPointSlot = 6;
inline constexpr int kPointSlots = 15;
inline constexpr int kKeyDefinitions = 42;   // PF1..PF40, PgUp, PgDn
inline constexpr int kMaxTabs = 28;
inline constexpr int kHistoryMax = 10;
inline constexpr int16_t kAutosaveOff = 32767;

struct ScreenPosition {
  int16_t row = -2;
  int16_t column = -2;
  bool isnone() const { return row == -2 && column == -2; }
  bool operator==(const ScreenPosition&) const = default;
};

// How far a file's line numbers are known (store/linenumbers.h keeps it):
// every line from Top-of-File to countedto carries its number, every line
// from countedfrom to End-of-File its distance from End-of-File, and the lines
// between carry nothing until a number among them is asked for. A change
// forgets only the places it made wrong, so none renumbers the whole file.
struct LineCounts {
  int32_t lines = 0;                  // the file's size
  LineRecord* countedto = nullptr;    // the last line counted from Top-of-File
  LineRecord* countedfrom = nullptr;  // the first line counted from End-of-File
};

struct FileBlock {
  explicit FileBlock(Editor& editor);
  ~FileBlock();
  FileBlock(const FileBlock&) = delete;
  FileBlock& operator=(const FileBlock&) = delete;

  Editor& editor;

  Owned<FileBlock> nextfile;               // the ring owns its files through this chain
  ScreenLink* screenchain = nullptr;       // first screen that shows this file
  LineRecord* topoffile = nullptr;
  LineRecord* endoffile = nullptr;
  LineRecord* currentline = nullptr;
  // Extended when a number is asked for, also of a const file.
  mutable LineCounts counts;

  std::string name;                        // as typed, at most 255 bytes
  // Where the file's autosave copy goes when its own directory cannot take it, worked out
  // when it is loaded: a deadly signal's handler can work nothing out.
  std::string statecopyname;
  LineEnd lineend = LineEnd::LF;           // the most common line end: new lines get it
  Encoding encoding = Encoding::Bytes;     // how the text's bytes are columns (core/textcolumns.h)
  // The file began with a UTF-8 byte-order mark: kept aside, never part of line 1's text,
  // and written again before line 1.
  bool bom = false;
  // A byte file's code page: the characters its bytes are shown and typed as
  // (core/codepages.h). Code page 437 in a UTF-8 file.
  CodePage codepage = CodePage::Cp437;
  // Loaded as bytes because it is not valid UTF-8, and given no encoding since:
  // SET ENCODING FALLBACK (in the profile that runs after the load) names its code page.
  bool notutf8 = false;
  // What followed a Ctrl+Z that ended the text on disk: kept and written back after the
  // last line, never shown.
  std::string tail;
  DiskWatch disk;                          // what the file and its autosave copy were on disk

  // Saved view state (while a screen shows the file, the screen's copy rules).
  bool scaleon = false;
  RowSetting scale{RowKind::Middle, -2};
  bool tablineon = false;
  RowSetting tabline{RowKind::Middle, -3};
  RowSetting curline{RowKind::Middle, -1};

  int16_t columnpointer = 1;
  int16_t tabcount = 8;
  int16_t trunc = 511;
  int16_t zoneleft = 1;
  int16_t zoneright = 511;
  int16_t verifystart = 1;
  int16_t verifyend = 511;
  int16_t vershift = 0;
  int16_t autosaveinterval = kAutosaveOff;
  int16_t autosavenumber = 0;
  int16_t changessinceautosave = 0;
  int16_t changessincesave = 0;
  int16_t dspf = 1;

  ScreenPosition rememberedcursor;
  ScreenPosition savedcursor;
  ScreenPosition homeposition;
  int16_t cursorrequestcolumn = -1;
  int16_t savedcursorcolumn = -1;
  int16_t homecolumn = -1;
  int16_t cursorrequestpriority = 0;
  int16_t cursorlinecolumn = 0;            // the cursor's column in the line under it (screen/cursorrequest.h)

  std::array<int16_t, kColourAreas> colours{};
  std::array<LineRecord*, kMarkSlots> marks{};
  std::array<std::array<char, 9>, kPointSlots> pointnames{};
  std::array<std::optional<std::string>, kKeyDefinitions> keydefinitions;
  std::array<int16_t, kMaxTabs> tabstops{1, 10, 20, 30, 40, 50, 60, 70};

  // Command history: newest last, at most kHistoryMax entries.
  std::array<std::string, kHistoryMax> history;
  int16_t historycount = 0;
  int16_t historynewest = -1;              // index of the newest entry; -1 none
  int16_t historyretrieve = -1;            // entry the next "?" retrieves; -1 none

  // The saved pending prefix command (store/prefixstore.h): its name and
  // second name (five characters, blank-filled), its count, its destination
  // letter, and its lines in the first three mark slots; prefixpending holds
  // which of its parts the drawing of this turn put on the screen.
  int16_t pendingcount = 0;
  std::array<std::string, 2> prefixtexts{"     ", "     "};
  char pendingcharacter = ' ';
  std::unique_ptr<PrefixStore> prefixstorage;
  std::unique_ptr<Journal> journal;        // none while undo is off
  std::unique_ptr<TurnLog> turnlog;        // none while no recovery journal is kept
  int16_t prefixpending = 0;

  bool casemixed = true;       // CASE MIXED; false is UPPER
  bool caseignore = false;     // CASE IGNORE; false is RESPECT
  bool autoin = false;
  bool hex = false;
  bool image = true;
  bool rewrite = false;        // REWRITE ON: every line is written as shown, not as read
  bool inputmode = false;
  bool number = true;
  bool powertyping = false;
  bool prefix = true;
  bool stream = false;
  bool prefixright = false;    // PREFIX side: false LEFT, true RIGHT
  bool readonly = false;
  bool wrap = false;
  bool newlyloaded = false;
  bool haspieces = false;      // a piece of a longer line was linked in once (store/pieces.h)

  // The file's size: End-of-File's number less one.
  int32_t size() const { return counts.lines; }
  bool changed() const { return changessincesave > 0; }
  // One change to the lines: both counters rise, and a changed file stays changed.
  void countchange();
};

// Top-of-File and End-of-File: the two lines of every file that hold no text.
inline bool issentinel(const FileBlock& file, const LineRecord* line) {
  return line == file.topoffile || line == file.endoffile;
}

}  // namespace ostrel
