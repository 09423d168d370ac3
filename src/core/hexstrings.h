// Hexadecimal constants (X'...') and delimited strings.
#pragma once

#include <string>
#include <string_view>

namespace ostrel {

// Converts the hexadecimal digit pairs from the position up to a single quote
// (not consumed) or the end of the text. An odd count of digits loses a
// leading "0" or gains one. 5 for an empty operand, a character that is not a
// hexadecimal digit, or a byte of 0 (texts cannot hold it as a constant).
int hexstring(std::string& bytes, std::string_view text, int& position);

// Each byte as two upper-case hexadecimal digits.
std::string hextext(std::string_view bytes);

// The text up to the delimiter. A blank delimiter means: skip blanks and take
// the next character as the delimiter (handed back); 5 when none is left. A
// missing closing delimiter is no error. With hexallowed, a string of at
// least 3 characters starting with X' (or x') stands for the bytes of its
// digits, and that conversion decides the result.
int delimstring(std::string& out, char& delimiter, std::string_view text, int& position,
                bool hexallowed);

}  // namespace ostrel
