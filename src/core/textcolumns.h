// Columns of a line's text. A file's text is either bytes (one byte is one
// column, shown as its code page 437 glyph) or UTF-8, where a column is what
// the terminal shows: a character with its combining marks is one column, a
// wide character (CJK, most emoji) two. Every column a command names counts
// this way; text that is only ASCII takes the byte path in both encodings.
//
// Columns here are 0-based and ranges half-open, as in std::string; the
// commands turn their 1-based columns into these. Nothing here ever cuts a
// character: where a column falls on the right half of a wide character, the
// range rules below say on which side of it the cut goes.
//  - inner range: the characters that lie wholly inside the columns (what a
//    zone, a column target or a substring holds);
//  - outer range: the characters that touch the columns (what a deletion or
//    typing over takes away).
// A byte that is not valid UTF-8 (only possible in text not yet checked) and
// a control character each count as one column; so does a combining mark
// with no character before it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ostrel {

enum class Encoding : uint8_t { Bytes, Utf8 };

inline bool isutf8(Encoding e) { return e == Encoding::Utf8; }

// Whether every byte is below 0x80.
bool isascii(std::string_view text);
// The offset of the first byte that is not part of valid UTF-8 (overlong
// forms, surrogates and code points above U+10FFFF are not valid), or npos.
std::size_t firstbadutf8(std::string_view text);

// One code point decoded from text at a byte offset. An invalid byte gives
// valid false, length 1 and the byte as its code.
struct Decoded {
  char32_t code = 0;
  int length = 1;
  bool valid = true;
};
Decoded decodeutf8(std::string_view text, std::size_t at);
void appendutf8(std::string& out, char32_t code);
std::string utf8of(char32_t code);

// The columns a code point takes on the terminal, from the C library's
// wcwidth under a UTF-8 locale whatever the process's locale is: 0 for a
// combining mark, 2 for a wide character, -1 for one that is not printable.
int codewidth(char32_t code);

// One column unit of a text: a character and the combining marks after it
// (UTF-8), or one byte (bytes). width is 1 or 2.
struct TextChar {
  std::size_t start = 0;
  std::size_t length = 0;
  int width = 1;
  std::size_t end() const { return start + length; }
};
// The character that starts at byte offset at (at < text.size()).
TextChar charat(std::string_view text, std::size_t at, Encoding encoding);

// The columns the whole text takes.
int textwidth(std::string_view text, Encoding encoding);

// Byte offsets of a column range [first, last) of text, clipped to the text.
struct ByteRange {
  std::size_t begin = 0;
  std::size_t end = 0;
  std::size_t size() const { return end - begin; }
};
ByteRange innerrange(std::string_view text, int first, int last, Encoding encoding);
ByteRange outerrange(std::string_view text, int first, int last, Encoding encoding);
// The column at which the character holding byte offset at starts; an offset
// at or past the end gives the text's width plus the bytes past it.
int columnof(std::string_view text, std::size_t at, Encoding encoding);
// The byte offset of the character covering column (its first byte); a
// column past the end gives text.size(). Always a character boundary.
std::size_t columnoffset(std::string_view text, int column, Encoding encoding);
// The longest head of text that fits in columns columns, as a byte count.
std::size_t fitbytes(std::string_view text, int columns, Encoding encoding);

// Appends blanks until the text is width columns wide.
void padright(std::string& text, int width, Encoding encoding);

}  // namespace ostrel
