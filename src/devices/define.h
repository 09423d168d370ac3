// DEFINE: rebinding a key, in a shift state, to a character or an editing
// function by changing the key tables.
#pragma once

#include <string>
#include <string_view>

#include "core/boundedtext.h"

namespace ostrel {

struct Editor;

enum class DefineToken {
  Name = 1,     // a run of letters and digits, at most 13 kept
  Single = 8,   // one character
  Hex = 9,      // X'..': the bytes
  Hyphen = 10,
  Equal = 11,
  String = 12,  // a quoted constant, a doubled quote standing for one
  End = 13,
  Error = 14,   // its message has been shown already
};

// The next token of a DEFINE operand; the position moves behind it.
DefineToken definetoken(Editor& editor, std::string_view text, int& position, std::string& token);

// DEFINE [shift-|ctrl-|alt-]key [=] value.
int definekey(Editor& editor, std::string_view text, int& position, Message& message);

}  // namespace ostrel
