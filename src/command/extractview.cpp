// EXTRACT's readers of what the logical screen shows and of the program-wide
// settings. Rows and columns are counted from 1.
#include <algorithm>
#include <string>

#include "command/extract.h"
#include "core/editor.h"
#include "core/returncodes.h"
#include "screen/cursorrequest.h"
#include "screen/logicalscreen.h"
#include "store/fileblock.h"
#include "store/linenumbers.h"
#include "store/filering.h"
#include "store/linerecord.h"

namespace ostrel {

namespace {

std::string number(int value) { return std::to_string(value); }

const LogicalScreen* screenoffile(const FileBlock& file) { return screenof(file.screenchain); }

// A CURLINE setting as it was given: M, M+n, M-n, +n, -n or n. (Built by
// appending: g++ 12 warns falsely about "M+" + a temporary when optimising.)
std::string rowform(const RowSetting& form) {
  // Each kind keeps its number in its own way, and this undoes it: Middle with 3 gives "M+3", with
  // -2 "M-2" and with 0 plain "M".
  std::string text;
  switch (form.kind) {
    case RowKind::Middle:
      text = "M";
      // The sign is written by hand and the number without it, since to_string puts no plus before
      // a positive number.
      if (form.number != 0) text += form.number > 0 ? '+' : '-';
      if (form.number != 0) text += number(form.number > 0 ? form.number : -form.number);
      return text;
    case RowKind::FromTop:
      text = "+";
      text += number(form.number);
      return text;
    // The distance from the bottom is kept as a negative number, so it is turned round behind the
    // written minus: -4 gives "-4", not "--4".
    case RowKind::FromBottom:
      text = "-";
      text += number(-form.number);
      return text;
    case RowKind::Absolute:
      break;
  }
  // A bare row n is kept as n - 1.
  return number(form.number + 1);
}

// A line's number, or -1 for none.
std::string numbertext(const FileBlock& file, const LineRecord* line) {
  // The test comes first because there is no record to number when a mark is unset.
  return number(line != nullptr ? linenumber(file, line) : -1);
}

}  // namespace

int extractcurline(Editor&, FileBlock& file, std::string_view, int&, VariableStore& variables) {
  const LogicalScreen* screen = screenoffile(file);
  // While a screen shows the file, its copy of the setting rules.
  const RowSetting& form = screen != nullptr ? screen->view.curline : file.curline;
  const bool sentinel = file.currentline == file.topoffile || file.currentline == file.endoffile;
  // On a sentinel the text is reported as empty, so a macro does not take a marker for a line of
  // the file.
  const std::string text = sentinel ? std::string() : std::string(file.currentline->text());
  // currentrow is counted from 0, hence the 1 added; -1 says that no screen shows the file, a
  // value no real row gives.
  putstem(variables, "CURLINE",
          {rowform(form), number(screen != nullptr ? screen->currentrow + 1 : -1), text, "OFF"});
  return rc::kOk;
}

int extractcursor(Editor&, FileBlock& file, std::string_view, int&, VariableStore& variables) {
  const LogicalScreen* screen = screenoffile(file);
  // A mark holds only the line; its column stands in a field of its own, which counts only while
  // the mark is set. Without the mark both are reported as -1.
  const LineRecord* requested = file.marks[kCursorRequestSlot];
  const LineRecord* saved = file.marks[kSavedCursorSlot];
  const int claim = screen != nullptr ? screen->cursorclaim : 0;
  // The remembered and saved screen positions are kept from 0, so row 4, column 0 is reported as 5
  // and 1, while the columns that belong to the marks go out as they are kept. The last value is
  // the higher of the screen's claim and the file's own request priority.
  putstem(variables, "CURSOR",
          {number(file.rememberedcursor.row + 1), number(file.rememberedcursor.column + 1), numbertext(file, requested),
           number(requested != nullptr ? file.cursorrequestcolumn : -1), number(file.savedcursor.row + 1),
           number(file.savedcursor.column + 1), numbertext(file, saved),
           number(saved != nullptr ? file.savedcursorcolumn : -1),
           number(std::max<int>(claim, file.cursorrequestpriority))});
  return rc::kOk;
}

int extractflscreen(Editor&, FileBlock& file, std::string_view, int&, VariableStore& variables) {
  const LogicalScreen* screen = screenoffile(file);
  // Both ends must be recorded, or both are reported as 0: a macro gets a whole range of lines or
  // none.
  const bool recorded = screen != nullptr && screen->firstline != nullptr && screen->lastline != nullptr;
  putstem(variables, "FLSCREEN",
          {number(recorded ? linenumber(file, screen->firstline) : 0),
           number(recorded ? linenumber(file, screen->lastline) : 0)});
  return rc::kOk;
}

int extractlscreen(Editor& editor, FileBlock& file, std::string_view, int&, VariableStore& variables) {
  const LogicalScreen* screen = screenoffile(file);
  const DisplayRecord* display = editor.devices.display.get();
  // Both rows belong to the screen, so 1 is added: toprow 0 and bottomrow 11 make 12 rows, with
  // the top reported as 1.
  const int rows = screen != nullptr ? screen->bottomrow - screen->toprow + 1 : 0;
  const int width = screen != nullptr ? screen->width : 0;
  const int top = screen != nullptr ? screen->toprow + 1 : 0;
  const int left = screen != nullptr ? screen->leftcolumn + 1 : 0;
  // The first four values describe the logical screen, the last two the whole display. They are
  // tested apart, so a file on no screen gives four zeros followed by the display's real size.
  putstem(variables, "LSCREEN",
          {number(rows), number(width), number(top), number(left), number(display != nullptr ? display->rows() : 0),
           number(display != nullptr ? display->columns : 0)});
  return rc::kOk;
}

int extractmsgmode(Editor& editor, FileBlock&, std::string_view, int&, VariableStore& variables) {
  putstem(variables, "MSGMODE",
          {editor.settings.msgmode ? "ON" : "OFF", editor.settings.msgimmediate ? "IMMEDIATE" : "DELAY"});
  return rc::kOk;
}

int extractnbfile(Editor& editor, FileBlock&, std::string_view, int&, VariableStore& variables) {
  putstem(variables, "NBFILE", {number(filecount(editor))});
  return rc::kOk;
}

int extractprefix(Editor&, FileBlock& file, std::string_view, int&, VariableStore& variables) {
  // The side is reported even when the prefix is off.
  putstem(variables, "PREFIX", {file.prefix ? "ON" : "OFF", file.prefixright ? "RIGHT" : "LEFT"});
  return rc::kOk;
}

int extractscreen(Editor& editor, FileBlock&, std::string_view, int&, VariableStore& variables) {
  putstem(variables, "SCREEN", {editor.screen.screentext});
  return rc::kOk;
}

}  // namespace ostrel
