// SET for what the logical screen shows: CURLINE, SCALE, TABLINE, PREFIX,
// CMDLINE and COLOR.
#include <new>

#include "core/returncodes.h"
#include "command/screenrow.h"
#include "command/set.h"
#include "command/setoperands.h"
#include "prefix/prefixtable.h"
#include "store/prefixstore.h"
#include "screen/layout.h"
#include "core/editor.h"
#include "store/fileblock.h"
#include "store/filering.h"
#include "core/trymake.h"

namespace ostrel {

namespace {

// The screen-area names of SET COLOR, in their search order.
constexpr CommandEntry kAreaNames[] = {
    {"ARROW", 1, 1},    {"CMDLINE", 1, 2}, {"CURLINE", 1, 3},  {"FILEAREA", 1, 4},  {"IDLINE", 1, 5},
    {"MSGLINE", 1, 6},  {"PENDING", 1, 7}, {"PREFIX", 2, 8},   {"SCALE", 1, 9},     {"SHADOW", 2, 10},
    {"PFKEY", 2, 11},   {"TABLINE", 1, 12}, {"TOFEOF", 2, 13}, {"STATAREA", 2, 14}, {"BACKGRND", 4, 19},
};

// The colour words of SET COLOR, in their search order.
constexpr CommandEntry kColourNames[] = {
    {"BLACK", 5, 0},   {"BLUE", 3, 1},    {"UNDERLIN", 1, 1}, {"GREEN", 1, 2},     {"CYAN", 1, 3},
    {"RED", 1, 4},     {"MAGENTA", 1, 5}, {"YELLOW", 1, 6},   {"WHITE", 1, 7},     {"HIGH", 1, 8},
    {"NOHIGH", 1, 9},  {"REVVIDEO", 3, 10}, {"BLINK", 3, 11}, {"NONE", 3, 12},
};

// "*" reaches ARROW through TOFEOF.
constexpr int kLastStarArea = 13;

// The middle number is the shortest accepted form, so "S" is enough for SYNONYM, while ON and OFF
// need all their letters. The last number is the code that setprefix branches on.
constexpr CommandEntry kPrefixWords[] = {{"ON", 2, 1}, {"OFF", 3, 2}, {"SYNONYM", 1, 3}};
constexpr CommandEntry kSideWords[] = {{"LEFT", 1, 0}, {"RIGHT", 1, 1}};
// The code goes straight into cmdlinetop through a comparison with 1, so TOP must keep 1 and
// BOTTOM another value.
constexpr CommandEntry kCmdlineWords[] = {{"TOP", 1, 1}, {"BOTTOM", 1, 0}};

// A row form read from the next word and checked against the file area of
// the screen that shows the file. With no screen the form is taken as given.
int readrow(const char* what, std::string_view text, int& position, const LogicalScreen* screen,
            RowSetting& form, Message& message) {
  // Kept as a string of its own because the refusal below quotes the word as it was typed.
  const std::string operand = nextword(text, position);
  int row = 0;
  // Without a screen there are no bounds to give, so both are passed as 0 and the file area check
  // further down is skipped.
  const int top = screen != nullptr ? screen->toprow : 0;
  const int bottom = screen != nullptr ? screen->bottomrow : 0;
  if (const int result = screenrow(top, bottom, operand, row, form, message); result != rc::kOk) {
    return result;
  }
  // A row can be well formed and still lie outside the file area. By then form may already be
  // filled in, so callers pass a local copy and store it only after kOk.
  if (screen != nullptr && !screen->infilearea(row)) {
    message = what;
    message += " value \"";
    message += operand;
    message += "\" is not in file area of screen";
    return rc::kInvalid;
  }
  return rc::kOk;
}

// The view the setting belongs to: the showing screen's, or the file's own.
struct View {
  // Null when no screen shows the file. The other members are references into the screen's view or
  // the file, so an assignment through them changes the owner at once, and a View must not outlive
  // that owner.
  LogicalScreen* screen;
  bool& scaleon;
  RowSetting& scale;
  bool& tablineon;
  RowSetting& tabline;
  RowSetting& curline;
};

// Picks the owner once, so that the SET handlers need not ask where the values live. While a
// screen shows the file, the file's own fields are not touched through this view.
View viewof(FileBlock& file) {
  if (LogicalScreen* screen = screenof(file.screenchain)) {
    ViewState& view = screen->view;
    return {screen, view.scaleon, view.scale, view.tablineon, view.tabline, view.curline};
  }
  return {nullptr, file.scaleon, file.scale, file.tablineon, file.tabline, file.curline};
}

// Null is a normal case here: the setting of a file that no screen shows is stored without any
// layout.
void relayout(LogicalScreen* screen) {
  if (screen != nullptr) setlayout(*screen);
}

// SCALE and TABLINE: ON or OFF, then an optional row; the row is stored
// with OFF too.
int setlineon(const char* refusal, const char* what, bool scale, std::string_view text, int& position,
              FileBlock& file, Message& message) {
  const int on = nextkeyword(kOnOffWords, text, position);
  if (on == kNoMatch) {
    message = refusal;
    return rc::kInvalid;
  }
  // Nothing is stored until both the word and the row have passed, so a refused command leaves the
  // switch and the row as they were.
  View view = viewof(file);
  // Starts from the stored row, so a bare ON or OFF writes the same row back and only the switch
  // changes.
  RowSetting form = scale ? view.scale : view.tabline;
  if (!onlyblanksleft(text, position)) {
    if (const int result = readrow(what, text, position, view.screen, form, message); result != rc::kOk) {
      return result;
    }
  }
  (scale ? view.scale : view.tabline) = form;
  (scale ? view.scaleon : view.tablineon) = on == 1;
  relayout(view.screen);
  return rc::kOk;
}

}  // namespace

int setcurline(Editor&, std::string_view text, int& position, FileBlock*& current, Message& message) {
  const int start = position;
  // ON may be left out. If the word is something else, the position goes back so that readrow sees
  // it: "ON 5" and "5" both arrive there with "5" next.
  if (nextword(text, position) != "ON") position = start;
  View view = viewof(*current);
  // Starts empty and not from the stored row, because a row operand is expected here: readrow is
  // called even when nothing is left in the text.
  RowSetting form;
  if (const int result = readrow("Current line", text, position, view.screen, form, message);
      result != rc::kOk) {
    return result;
  }
  view.curline = form;
  relayout(view.screen);
  return rc::kOk;
}

int setscale(Editor&, std::string_view text, int& position, FileBlock*& current, Message& message) {
  return setlineon("Scale must be set ON or OFF", "Scale", true, text, position, *current, message);
}

int settabline(Editor&, std::string_view text, int& position, FileBlock*& current, Message& message) {
  return setlineon("Tab line must be set ON or OFF", "Tab line", false, text, position, *current, message);
}

int setprefix(Editor& editor, std::string_view text, int& position, FileBlock*& current, Message& message) {
  FileBlock& file = *current;
  // Only a temporary copy is upper-cased, but the position is used on both the copy and the text,
  // so upper-casing must not change the length.
  const int word = nextkeyword(kPrefixWords, upcased(text), position);
  if (word == 1) {
    // A repeated ON keeps the store that is already there, with what it holds.
    if (!file.prefixstorage) {
      file.prefixstorage = trymake<PrefixStore>();
      if (!file.prefixstorage) {
        // Returns before the switch or the side is changed, so the prefix stays as it was.
        message = "No storage for prefix.";
        return 13;
      }
    }
    // No side word counts as LEFT, not as "unchanged": PREFIX ON after PREFIX ON RIGHT moves the
    // prefix area back to the left.
    const int side = onlyblanksleft(text, position) ? 0 : nextkeyword(kSideWords, upcased(text), position);
    if (side == kNoMatch) {
      message = "Prefix must be Left or Right";
      return rc::kInvalid;
    }
    file.prefixright = side == 1;
    file.prefix = true;
  } else if (word == 2) {
    file.prefix = false;
    // OFF gives up the store and its contents, so a later ON begins with a new one.
    file.prefixstorage.reset();
  } else if (word == 3) {
    const std::string operands = upcased(text);
    // The new name comes first, then the name it stands for. Both reads move the same position, so
    // their order is the operand order.
    const std::string newname = nextword(operands, position);
    const std::string oldname = nextword(operands, position);
    if (const int result = storeprefixsynonym(editor, newname, oldname, message); result != rc::kOk) return result;
  } else {
    message = "Prefix setting must be ON, OFF or Synonym";
    return rc::kInvalid;
  }
  // All three forms come here after success, SYNONYM too, although it changes neither the switch
  // nor the side.
  if (LogicalScreen* screen = screenof(file.screenchain)) {
    setcolumns(*screen);
    setlayout(*screen);
  }
  return rc::kOk;
}

int setcmdline(Editor& editor, std::string_view text, int& position, FileBlock*&, Message& message) {
  const int top = nextkeyword(kCmdlineWords, text, position);
  if (top == kNoMatch) {
    message = "CMDline setting must be Top or Bottom";
    return rc::kInvalid;
  }
  // The setting belongs to the editor and not to a file, which is why every screen is laid out
  // again below and not just the current one.
  editor.settings.cmdlinetop = top == 1;
  for (auto& screen : editor.screens) {
    setlayout(*screen);
    if (screen->file != nullptr) {
      // A cursor position remembered under the old layout is dropped, since the command line may
      // have changed places.
      screen->file->rememberedcursor = ScreenPosition{};
      savefileview(*screen, *screen->file);
    }
  }
  return rc::kOk;
}

int setcolor(Editor&, std::string_view text, int& position, FileBlock*& current, Message& message) {
  if (onlyblanksleft(text, position)) {
    message = "No screen area supplied on SET COLOR command";
    return rc::kInvalid;
  }
  // The area and all colour words are read before any area is changed, so an unknown word at the
  // end leaves every colour as it was.
  const std::string areaword = cmdword(text, position);
  const bool every = areaword == "*";
  // With "*" the table is not searched; 0 is no area's code and merely gets past the test for
  // kNoMatch.
  const int areacode = every ? 0 : lookupword(kAreaNames, areaword);
  if (areacode == kNoMatch) {
    message = "Unknown screen area on SET COLOR command";
    return rc::kInvalid;
  }
  ColourRequest request;
  // Words add up from left to right and the last one wins within a field: "RED HIGH" gives colour
  // 4 with intensity 8, "RED BLUE" gives colour 1.
  while (!onlyblanksleft(text, position)) {
    const std::string word = cmdword(text, position);
    const int code = lookupword(kColourNames, word);
    if (code == kNoMatch) {
      message = "Unknown color: ";
      message += word;
      return rc::kInvalid;
    }
    // Codes 0 to 7 are colours and are stored as they are; the codes above them change one of the
    // other fields. BLUE and UNDERLIN share code 1.
    if (code <= 7) {
      request.colour = static_cast<int16_t>(code);
    } else if (code == colour::kHigh) {
      request.intensity = 8;
    } else if (code == colour::kNoHigh) {
      request.intensity = 0;
    } else if (code == colour::kRevVideo) {
      request.reverse = 1;
    } else if (code == colour::kBlink) {
      request.blink = 128;
    } else if (code == colour::kNone) {
      // Colour and intensity stay as collected. The order matters: "BLINK NONE" ends with blink 0,
      // "NONE BLINK" with 128.
      request.reverse = 0;
      request.blink = 0;
    }
  }
  if (every) {
    // The loop counts through the codes of kAreaNames, so these must stay without gaps up to
    // kLastStarArea. STATAREA and BACKGRND lie above it and change only when named.
    for (int code = 1; code <= kLastStarArea; ++code) colorarea(*current, code, request);
  } else {
    colorarea(*current, areacode, request);
  }
  return rc::kOk;
}

}  // namespace ostrel
