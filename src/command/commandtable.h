// The table that gives each code of the command table (core/commandnames.h)
// its handler.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/commandfn.h"
#include "core/commandnames.h"

namespace ostrel {

struct Editor;
struct FileBlock;

// What a code runs. A row without a handler gives the designed answer
// "Unknown command: " with the word and -3: the codes that are no commands of
// the command line, and those whose commands are not in the program yet.
struct HandlerRow {
  int16_t code;
  CommandFn* handler;
  bool wholeline = false;  // the locating words: the whole line is the target
};

inline constexpr std::size_t kHandlerRows = 71;
extern const std::array<HandlerRow, kHandlerRows> kHandlerTable;

// The table the dispatcher runs: the editor's stand-in table when a test set
// one, else the constant one.
std::span<const HandlerRow> handlertable(const Editor& editor);

// The handler row of a code in the given table, or nullptr.
const HandlerRow* handlerrow(std::span<const HandlerRow> table, int code);

}  // namespace ostrel
