/*
 * Ties each option name to the functions that SET, QUERY and EXTRACT run for it. The rows are one
 * constant array, and a second array holding just their lookup entries is derived from it at
 * compile time, so the two cannot drift apart. A caller takes two steps: lookupword over
 * optionentries() turns a typed word into a code, and optionrow() turns that code into the row
 * with the handlers. Codes have to stay between 1 and 100, since the dispatcher's implicit SET
 * accepts no others.
 */
#include "command/optiontable.h"

#include <array>

#include "targets/points.h"
#include "command/encodingoption.h"
#include "command/extract.h"
#include "command/mouseoption.h"
#include "command/query.h"
#include "command/set.h"
#include "command/undooption.h"
#include "devices/display.h"
#include "files/journalcommand.h"
#include "screen/screenlist.h"

namespace ostrel {

namespace {

// Typed as a CommandFn pointer, so it fits the set and query columns only; the extract column has
// another function type and takes a plain nullptr.
constexpr CommandFn* kNo = nullptr;

// A set handler also receives the current file, which setpalette has no parameter for; this
// adapter drops it so that the palette fits the set column.
int setpaletteoption(Editor& editor, std::string_view text, int& position, FileBlock*&, Message& message) {
  return setpalette(editor, text, position, message);
}
constexpr bool kKept = true;  // operands keep the case typed

// PF (FK), RING and SYNONYM have no slot: the EXTRACT command answers them
// itself (macro/extractcommand.h), since they can fail with a message of
// their own or describe more than the current file.

constexpr std::array<OptionRow, kOptionRows> kRows{{
    {{"CASE", 4, 2}, setcase, showcase, extractcase},
    {{"CURLINE", 4, 3}, setcurline, kNo, extractcurline},
    {{"TRUNC", 2, 4}, settrunc, showtrunc, extracttrunc},
    {{"FNAME", 2, 5}, setfname, kNo, extractfname, kKept},
    {{"ZONE", 1, 6}, setzone, showzone, extractzone},
    {{"HEX", 3, 7}, sethex, showhex, extracthex},
    {{"SCALE", 4, 8}, setscale, kNo},
    {{"IMAGE", 2, 9}, setimage, showimage, extractimage},
    {{"TABLINE", 4, 10}, settabline, kNo},
    {{"TABS", 4, 11}, settabs, showtabs, extracttabs},
    {{"COLOR", 5, 12}, setcolor, kNo},
    {{"SCREEN", 3, 13}, setscreen, kNo, extractscreen},
    {{"LINEND", 5, 14}, setlinend, showlinend, nullptr, kKept},
    {{"PF", 2, 15}, setpf, showpf, nullptr, kKept},
    {{"FK", 2, 15}, setpf, showpf, nullptr, kKept},
    {{"DSPF", 4, 16}, setdspfoption, kNo},
    {{"PGUP", 4, 17}, setpgup, showpgup},
    {{"PGDN", 4, 18}, setpgdn, showpgdn},
    {{"NBFILE", 3, 19}, kNo, shownbfile, extractnbfile},
    {{"RING", 4, 20}, kNo, showring},
    {{"VERIFY", 1, 21}, setverify, showverify, extractverify},
    {{"VERSHIFT", 4, 22}, kNo, showvershift, extractvershift},
    {{"ACTION", 3, 23}, kNo, kNo},
    {{"EOF", 3, 24}, kNo, kNo},
    {{"TOF", 3, 25}, kNo, kNo},
    {{"LENGTH", 3, 26}, kNo, kNo, extractlength},
    {{"LINE", 2, 27}, kNo, kNo, extractline},
    {{"SIZE", 3, 28}, kNo, kNo, extractsize},
    {{"FREE", 4, 29}, kNo, showfree},
    {{"PREFIX", 3, 30}, setprefix, kNo, extractprefix},
    {{"AUTOSAVE", 2, 31}, setautosave, kNo, extractautosave},
    {{"PAUSE", 2, 33}, setpause, kNo},
    {{"ALT", 3, 34}, setalt, kNo, extractalt},
    {{"NUMBER", 3, 35}, setnumber, kNo, extractnumber},
    {{"CMDLINE", 3, 36}, setcmdline, kNo},
    {{"WRAP", 2, 37}, setwrap, showwrap, extractwrap},
    {{"MSGMODE", 4, 38}, setmsgmode, kNo, extractmsgmode},
    {{"POINT", 1, 39}, setpoint, kNo, nullptr, kKept},
    {{"SYNONYM", 3, 40}, setsynonym, kNo, nullptr, kKept},
    {{"CURSOR", 4, 41}, kNo, kNo, extractcursor},
    {{"ENTER", 3, 42}, setenter, kNo, nullptr, kKept},
    {{"VERSION", 5, 43}, kNo, showversion},
    {{"TARGET", 4, 44}, kNo, kNo, extracttarget},
    {{"=", 1, 45}, kNo, kNo, extractequal},
    {{"SOUND", 5, 49}, setsound, kNo},
    {{"READONLY", 5, 51}, setreadonly, kNo},
    {{"PALETTE", 3, 52}, setpaletteoption, kNo},
    {{"FLSCREEN", 2, 53}, kNo, kNo, extractflscreen},
    {{"LSCREEN", 2, 55}, kNo, kNo, extractlscreen},
    {{"STREAM", 3, 56}, setstream, showstream, extractstream},
    {{"COLUMN", 3, 57}, kNo, kNo, extractcolumn},
    {{"EOL", 3, 58}, kNo, kNo, extracteol},
    {{"TOL", 3, 59}, kNo, kNo, extracttol},
    {{"REWRITE", 3, 60}, setrewrite, showrewrite, extractrewrite},
    {{"UNDO", 4, 70}, setundo, showundo, extractundo},
    {{"ENCODING", 3, 71}, setencoding, showencoding, extractencoding},
    {{"MOUSE", 5, 72}, setmouse, showmouse, extractmouse},
    {{"JOURNAL", 4, 73}, setjournal, showjournal},
    {{"ZZZZZZZZ", 2, 99}, kNo, kNo},
}};

// Copies entry i of the rows to slot i, which keeps the search order of the table: TRUNC, the
// third row, is also the third entry lookupword sees.
consteval std::array<CommandEntry, kOptionRows> entriesof(const std::array<OptionRow, kOptionRows>& rows) {
  std::array<CommandEntry, kOptionRows> entries{};
  for (std::size_t i = 0; i < rows.size(); ++i) entries[i] = rows[i].entry;
  return entries;
}

constexpr std::array<CommandEntry, kOptionRows> kEntries = entriesof(kRows);

}  // namespace

// The span points into a constant with static lifetime, so callers may keep it.
std::span<const CommandEntry> optionentries() { return kEntries; }

// Searches by code and not by index, because the codes have gaps and do not follow the row
// numbers.
const OptionRow* optionrow(int code) {
  for (const OptionRow& row : kRows) {
    // The first row with the code wins: FK is looked up as 15 and gets the PF row, so both rows
    // must keep the same handlers and case flag.
    if (row.entry.code == code) return &row;
  }
  // Reached for a code that no row carries, such as 32.
  return nullptr;
}

}  // namespace ostrel
