// Checking that a stream of bytes is valid UTF-8 when it comes in parts (fills of a
// buffer, pieces of a long line) that may each end inside a character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ostrel {

// The offset of the first byte that is not part of valid UTF-8, or npos: the same answer
// as firstbadutf8 (overlong forms, surrogates and code points above U+10FFFF are not
// valid), in one pass made for loading whole files: eight ASCII bytes a step, each
// character checked in place without decoding it.
std::size_t firstinvalidutf8(std::string_view text);

// The head of text that holds no character cut at its end (the rest comes with more bytes).
std::size_t wholecharacters(std::string_view text);

class Utf8Stream {
 public:
  // Takes the next part; more: further parts follow (a character may go on into them).
  // False once the bytes so far are not valid UTF-8.
  bool take(std::string_view part, bool more);
  // Whether bytes of a character cut by the last part wait for the next.
  bool waiting() const { return !pending_.empty(); }

 private:
  std::string pending_;
};

}  // namespace ostrel
