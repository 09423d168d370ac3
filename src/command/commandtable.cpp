#include "command/commandtable.h"

#include "core/editor.h"

#include <algorithm>
#include <string>

#include "core/abbrev.h"
#include "command/query.h"
#include "command/repeat.h"
#include "command/set.h"
#include "command/simplecommands.h"
#include "devices/define.h"
#include "edit/change.h"
#include "edit/clipboardcommand.h"
#include "edit/columncommands.h"
#include "edit/inputcommands.h"
#include "edit/movecommands.h"
#include "edit/sortcommand.h"
#include "edit/splitjoin.h"
#include "edit/undocommand.h"
#include "edit/viewcommands.h"
#include "files/filecommands.h"
#include "command/macrorow.h"
#include "files/cancelcommand.h"
#include "files/editcommand.h"
#include "files/helpcommand.h"
#include "files/journalcommand.h"
#include "screen/powertype.h"
// The line, cursor and host commands.
#include "edit/cursorcommand.h"
#include "edit/hextype.h"
#include "edit/hostcommand.h"
#include "edit/linecommands.h"
#include "edit/resetcommand.h"
#include "edit/sicommand.h"
#include "edit/soscommand.h"
#include "edit/textcommands.h"

namespace ostrel {

namespace {

constexpr CommandFn* kNone = nullptr;

int definecommand(Editor& editor, std::string_view text, int& position, FileBlock*&, Message& message) {
  return definekey(editor, text, position, message);
}

// One row per code of the command table, in code order. A row with kNone is
// answered "Unknown command: ": EXTRACT, MSG and EMSG (50, 52, 53) are taken
// by the macro interface, a leading "?" (51) is read before the table, and
// ZZZZZZZZ (99) is a name with no command.
constexpr std::array<HandlerRow, kHandlerRows> kRows{{
    {1, changecommand},          // CHANGE
    {2, topcommand},             // TOP
    {3, qquitcommand},           // QQUIT
    {4, inputcommand},           // INPUT
    {5, downcommand},            // DOWN, NEXT
    {6, locatecommand},          // LOCATE
    {7, savecommand},            // SAVE
    {8, setcommand},             // SET
    {9, filecommand},            // FILE
    {10, deletecommand},         // DELETE
    {11, querycommand},          // QUERY
    {12, getcommand},            // GET
    {13, upcommand},             // UP
    {14, locatecommand, true},   // "-"
    {15, equalcommand},          // "="
    {16, quitcommand},           // QUIT
    {17, bottomcommand},         // BOTTOM
    {18, endcommand},            // END
    {19, locatecommand, true},   // "/"
    {20, locatecommand, true},   // "+"
    {21, locatecommand, true},   // the digits
    {22, sortcommand},          // SORT
    {23, putcommand},            // PUT
    {24, editcommand},           // EDIT
    {25, findcommand},           // FIND
    {26, resetcommand},          // RESET
    {27, putdcommand},           // PUTD
    {28, leftcommand},           // LEFT
    {29, rightcommand},          // RIGHT
    {30, cancelcommand},         // CANCEL
    {31, powerinpcommand},       // POWERINP
    {32, spltjoincommand},       // SPLTJOIN
    {33, locatecommand, true},   // ":" and "."
    {34, helpcommand},           // HELP
    {35, splitcommand},          // SPLIT
    {36, joincommand},           // JOIN
    {37, macrocommand},          // MACRO
    {38, hextypecommand},        // HEXTYPE
    {39, repeatcommand},         // REPEAT
    {40, overlaycommand},        // OVERLAY
    {41, autoincommand},         // AUTOIN, AI
    {43, hostcommand},           // DOS, OS, AIX, CMS, MVS
    {44, uppercascommand},       // UPPERCAS
    {45, lowercascommand},       // LOWERCAS
    {49, commentcommand},        // "*"
    {50, kNone},                 // EXTRACT
    {51, kNone},                 // "?"
    {52, kNone},                 // MSG
    {53, kNone},                 // EMSG
    {54, addcommand},            // ADD
    {55, sicommand},             // SI
    {56, locatecommand, true},   // "~"
    {57, cursorcommand},         // CURSOR
    {58, cmsgcommand},           // CMSG
    {59, recovercommand},        // RECOVER
    {60, forwardcommand},        // FORWARD
    {61, backwardcommand},       // BACKWARD
    {62, soscommand},            // SOS
    {63, definecommand},         // DEFINE
    {64, cdeletecommand},       // CDELETE
    {65, cfirstcommand},         // CFIRST
    {66, cinsertcommand},       // CINSERT
    {67, clastcommand},          // CLAST
    {68, clocatecommand},       // CLOCATE
    {69, coverlaycommand},      // COVERLAY
    {70, creplacecommand},      // CREPLACE
    {71, undocommand},           // UNDO
    {72, redocommand},           // REDO
    {73, clipboardcommand},      // CLIPBOARD
    {74, journalcommand},        // JOURNAL
    {99, kNone},                 // ZZZZZZZZ
}};

// Every code of the command table has exactly one handler row, and every
// handler row belongs to a code of the command table.
consteval bool tablesagree() {
  for (const CommandEntry& entry : kCommandTable) {
    int rows = 0;
    for (const HandlerRow& row : kRows) rows += row.code == entry.code ? 1 : 0;
    if (rows != 1) return false;
  }
  for (const HandlerRow& row : kRows) {
    bool used = false;
    for (const CommandEntry& entry : kCommandTable) used = used || entry.code == row.code;
    if (!used) return false;
  }
  return true;
}
static_assert(tablesagree(), "every command code needs exactly one handler row");

}  // namespace

const std::array<HandlerRow, kHandlerRows> kHandlerTable = kRows;

std::span<const HandlerRow> handlertable(const Editor& editor) {
  if (editor.command.handlers.empty()) return kHandlerTable;
  return editor.command.handlers;
}

const HandlerRow* handlerrow(std::span<const HandlerRow> table, int code) {
  auto found = std::find_if(table.begin(), table.end(),
                            [code](const HandlerRow& row) { return row.code == code; });
  return found == table.end() ? nullptr : &*found;
}

}  // namespace ostrel
