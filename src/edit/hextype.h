// HEXTYPE [target]: shows the lines from the current line up to the target
// in hexadecimal. Each piece of 39 characters gives two rows: the digits, two
// per character, and the characters, each under the second of its digits.
// One line goes to the message rows, more lines to the full-screen list.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/commandfn.h"
#include "core/textcolumns.h"

namespace ostrel {

// The two rows of each piece of the text, in order. In UTF-8 text a piece
// ends between characters and a character stands under the second digit of
// its first byte, blanks under the digits of its other bytes.
std::vector<std::string> hexrows(std::string_view text, Encoding encoding = Encoding::Bytes);

CommandFn hextypecommand;

}  // namespace ostrel
