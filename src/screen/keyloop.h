// The keystroke loop between two turns of the editing loop: the user moves
// the cursor and types straight into the screen buffer until a key needs the
// command side. Nothing reaches a file here; the rows typed into are marked
// so that the turn can take them back.
#pragma once

namespace ostrel {

struct Editor;
struct LogicalScreen;

// What lies under the cursor.
namespace field {
inline constexpr int kLeave = 30;    // hand control back to the command side
inline constexpr int kCommand = 31;  // a command line, at or right of its command column
inline constexpr int kPrefix = 32;   // the prefix area of a row holding a file line
inline constexpr int kText = 33;     // file text (any column of a continuation row)
inline constexpr int kOther = 34;    // any other place on a logical screen
inline constexpr int kOutside = 35;  // outside every logical screen
}  // namespace field

struct KeyLoopState {
  int row = 0;                       // the cursor
  int column = 0;
  int previousrow = 0;               // where the cursor stood before the last key
  int previouscolumn = 0;
  int key = -1;                      // the last key code
  int kind = field::kOther;          // the field under the cursor
  LogicalScreen* screen = nullptr;   // the screen under the cursor, if any
  bool backward = false;             // the direction of the last movement
};

// The first screen in list order whose rectangle holds the position.
LogicalScreen* screenat(const Editor& editor, int row, int column);

// The field kind at the position, and the screen there (none outside every
// screen).
int fieldkind(const Editor& editor, int row, int column, LogicalScreen*& screen);

// Runs keys until one hands over (state.kind becomes field::kLeave); the
// state's cursor, screen and key are then those the turn goes on with. The
// cursor always stays on the physical screen.
void keyloop(Editor& editor, KeyLoopState& state);

// Movement helpers on the state's cursor. movecursor keeps the cursor on a
// screen's band of typable rows and on the physical screen, and finds the
// screen under it; the others move as their names say.
void movecursor(Editor& editor, KeyLoopState& state);
void prevrow(Editor& editor, KeyLoopState& state);
void nextrow(Editor& editor, KeyLoopState& state);
void prevfield(Editor& editor, KeyLoopState& state);
void nextfield(Editor& editor, KeyLoopState& state);
void tabright(Editor& editor, KeyLoopState& state);
void tableft(Editor& editor, KeyLoopState& state);
void wordleft(Editor& editor, KeyLoopState& state);
void wordright(Editor& editor, KeyLoopState& state);

// The end of the file-text field that starts on the row, as a column counted
// from the row's start: the rows that continue the line below it add one
// screen width each (such lines only occur on screens as wide as the display,
// where consecutive rows follow one another in the buffer).
int lineend(const LogicalScreen& screen, int row);

}  // namespace ostrel
