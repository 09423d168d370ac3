#include "command/commandtable.h"

#include <algorithm>
#include <string>

#include "command/abbrev.h"
#include "command/query.h"
#include "command/repeat.h"
#include "command/set.h"
#include "command/simplecommands.h"
#include "devices/define.h"
#include "store/cancel.h"
#include "store/edit.h"
#include "macro/macrocommand.h"

namespace ostrel {

namespace {

constexpr CommandHandler kNone = nullptr;

int definecommand(Editor& editor, std::string_view text, int& position, FileBlock*&, Message& message) {
  return definekey(editor, text, position, message);
}

// One row per code of the command table, in code order. A row with kNone is
// answered "Unknown command: ": 50 to 53 and 99 always (EXTRACT, MSG and EMSG
// are taken by the macro interface, a leading "?" before the table is read),
// the others until their commands are built.
constexpr std::array<HandlerRow, 67> kRows{{
    {1, kNone},                  // CHANGE
    {2, kNone},                  // TOP
    {3, kNone},                  // QQUIT
    {4, kNone},                  // INPUT
    {5, kNone},                  // DOWN, NEXT
    {6, kNone},                  // LOCATE
    {7, kNone},                  // SAVE
    {8, setcommand},             // SET
    {9, kNone},                  // FILE
    {10, kNone},                 // DELETE
    {11, querycommand},          // QUERY
    {12, kNone},                 // GET
    {13, kNone},                 // UP
    {14, kNone, true},           // "-"
    {15, equalcommand},          // "="
    {16, kNone},                 // QUIT
    {17, kNone},                 // BOTTOM
    {18, kNone},                 // END
    {19, kNone, true},           // "/"
    {20, kNone, true},           // "+"
    {21, kNone, true},           // the digits
    {22, kNone},                 // SORT
    {23, kNone},                 // PUT
    {24, edit},                  // EDIT
    {25, kNone},                 // FIND
    {26, kNone},                 // RESET
    {27, kNone},                 // PUTD
    {28, kNone},                 // LEFT
    {29, kNone},                 // RIGHT
    {30, cancel},                // CANCEL
    {31, kNone},                 // POWERINP
    {32, kNone},                 // SPLTJOIN
    {33, kNone, true},           // ":" and "."
    {34, kNone},                 // HELP
    {35, kNone},                 // SPLIT
    {36, kNone},                 // JOIN
    {37, macrocommand},          // MACRO
    {38, kNone},                 // HEXTYPE
    {39, repeatcommand},         // REPEAT
    {40, kNone},                 // OVERLAY
    {41, kNone},                 // AUTOIN, AI
    {43, kNone},                 // DOS, OS, AIX, CMS, MVS
    {44, kNone},                 // UPPERCAS
    {45, kNone},                 // LOWERCAS
    {49, commentcommand},        // "*"
    {50, kNone},                 // EXTRACT
    {51, kNone},                 // "?"
    {52, kNone},                 // MSG
    {53, kNone},                 // EMSG
    {54, kNone},                 // ADD
    {55, kNone},                 // SI
    {56, kNone, true},           // "~"
    {57, kNone},                 // CURSOR
    {58, cmsgcommand},           // CMSG
    {59, kNone},                 // RECOVER
    {60, kNone},                 // FORWARD
    {61, kNone},                 // BACKWARD
    {62, kNone},                 // SOS
    {63, definecommand},         // DEFINE
    {64, kNone},                 // CDELETE
    {65, cfirstcommand},         // CFIRST
    {66, kNone},                 // CINSERT
    {67, clastcommand},          // CLAST
    {68, kNone},                 // CLOCATE
    {69, kNone},                 // COVERLAY
    {70, kNone},                 // CREPLACE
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

const std::array<HandlerRow, 67> kHandlerTable = kRows;

const HandlerRow* handlerrow(std::span<const HandlerRow> table, int code) {
  auto found = std::find_if(table.begin(), table.end(),
                            [code](const HandlerRow& row) { return row.code == code; });
  return found == table.end() ? nullptr : &*found;
}

std::string fullname(std::string_view word) {
  std::string name(word);
  for (const CommandEntry& entry : kCommandTable) {
    if (entry.minimum > 0 && abbrev(word, entry.name, entry.minimum)) {
      name = entry.name;
      break;
    }
  }
  struct Special {
    std::string_view word;
    std::string_view name;
  };
  static constexpr Special kSpecials[] = {
      {"?", "QUESTION"}, {"=", "EQUAL"}, {"*", "ASTERISK"}, {"&", "AMPERSND"}, {"AI", "AUTOIN"}};
  for (const Special& special : kSpecials) {
    if (name == special.word) return std::string(special.name);
  }
  return name;
}

}  // namespace ostrel
