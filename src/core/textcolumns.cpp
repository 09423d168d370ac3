/*
 * Maps between display columns and byte offsets. Each measuring function first tries a shortcut,
 * since in byte text and pure ASCII a column equals an offset; other text is walked from its start
 * with charat, which groups a decoded code point with its zero-width marks and gives the group's
 * width. Every group has a length and width of at least 1, so the walks always advance and end on
 * character boundaries. The widths come from the C library and are cached for the whole process.
 */
#include "core/textcolumns.h"

#include <array>
#include <atomic>
#include <clocale>
#include <cstring>
#include <cwchar>
#include <locale.h>

namespace ostrel {

namespace {

constexpr std::size_t kWord = sizeof(uint64_t);
constexpr uint64_t kHighBits = 0x8080808080808080ULL;

// The length of the ASCII run at the start of text.
std::size_t asciirun(std::string_view text) {
  std::size_t at = 0;
  // Tests eight bytes at once; memcpy allows any alignment. A word with a high bit set ends this
  // loop, and the byte loop below then finds the exact place, as it does for a tail shorter than a
  // word.
  for (; at + kWord <= text.size(); at += kWord) {
    uint64_t word = 0;
    std::memcpy(&word, text.data() + at, kWord);
    if ((word & kHighBits) != 0) break;
  }
  while (at < text.size() && static_cast<unsigned char>(text[at]) < 0x80) ++at;
  return at;
}

bool continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// A UTF-8 locale for wcwidth, made once: the widths must not depend on what
// locale the process happens to run in (a test, Regina, a user's C locale).
locale_t widthlocale() {
  // Initialised once even with several threads, and kept for the life of the process. If neither
  // name is known the null result is kept too, and askwidth then answers 1 for everything.
  static const locale_t made = [] {
    locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    if (l == static_cast<locale_t>(nullptr)) l = newlocale(LC_CTYPE_MASK, "C.utf8", static_cast<locale_t>(nullptr));
    return l;
  }();
  return made;
}

bool fast(std::string_view text, Encoding encoding) {
  return encoding == Encoding::Bytes || isascii(text);
}

}  // namespace

bool isascii(std::string_view text) { return asciirun(text) == text.size(); }

// Requires at < text.size(), as the lead byte is read unchecked. A failure always has length 1, so
// a caller can step over the bad byte and try again at the next. Example: C3 A9 starts with code
// 3, and (3 << 6) | 0x29 gives U+00E9.
Decoded decodeutf8(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return {lead, 1, true};
  const Decoded bad{lead, 1, false};
  int length = 0;
  char32_t code = 0;
  char32_t lowest = 0;
  // C0 and C1 could only begin overlong forms and F5 up only codes past U+10FFFF, so they fail
  // here together with stray continuation bytes.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, code = lead & 0x1F, lowest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, code = lead & 0x0F, lowest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, code = lead & 0x07, lowest = 0x10000;
  } else {
    return bad;
  }
  if (at + static_cast<std::size_t>(length) > text.size()) return bad;
  for (int i = 1; i < length; ++i) {
    const unsigned char next = byte(static_cast<std::size_t>(i));
    if (!continuation(next)) return bad;
    code = (code << 6) | (next & 0x3F);
  }
  // Catches what the lead byte alone can't show: E0 80 80 decodes to 0, below the 0x800 a
  // three-byte form must reach.
  if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return bad;
  return {code, length, true};
}

// Jumps over ASCII runs a word at a time, so only the other characters pay for a full decode.
std::size_t firstbadutf8(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    at += asciirun(text.substr(at));
    if (at >= text.size()) break;
    const Decoded d = decodeutf8(text, at);
    if (!d.valid) return at;
    at += static_cast<std::size_t>(d.length);
  }
  return std::string_view::npos;
}

// The code is not checked: a surrogate would be written as three bytes that decodeutf8 rejects.
// Example: U+20AC gives E2 82 AC.
void appendutf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

std::string utf8of(char32_t code) {
  std::string out;
  appendutf8(out, code);
  return out;
}

namespace {

// wcwidth under the UTF-8 locale, asked without a cache.
int askwidth(char32_t code) {
  const locale_t l = widthlocale();
  if (l == static_cast<locale_t>(nullptr)) return 1;
  // uselocale changes the calling thread only, and the previous locale has to be put back before
  // returning.
  const locale_t previous = uselocale(l);
  const int width = wcwidth(static_cast<wchar_t>(code));
  uselocale(previous);
  return width;
}

}  // namespace

int codewidth(char32_t code) {
  if (code >= 0x20 && code < 0x7F) return 1;
  // The codes left here are the controls below 0x20 and from 0x7F to 0x9F.
  if (code < 0xA0) return -1;
  // The C library's answers for the Basic Multilingual Plane, each asked once:
  // switching the thread's locale for every character would make text of
  // accented or CJK characters several times slower to count than ASCII.
  // A slot holds the width plus 2, so that the zero it starts with means
  // not asked yet.
  static std::array<std::atomic<int8_t>, 0x10000> known{};
  if (code >= known.size()) return askwidth(code);
  std::atomic<int8_t>& slot = known[code];
  int8_t stored = slot.load(std::memory_order_relaxed);
  // Two threads may both find 0 and ask; they store the same answer, and no other data hangs on
  // the slot, so relaxed order is enough. Widths -1 to 2 are stored as 1 to 4, never 0.
  if (stored == 0) {
    stored = static_cast<int8_t>(askwidth(code) + 2);
    slot.store(stored, std::memory_order_relaxed);
  }
  const int width = stored - 2;
  return width;
}

TextChar charat(std::string_view text, std::size_t at, Encoding encoding) {
  const unsigned char lead = static_cast<unsigned char>(text[at]);
  if (encoding == Encoding::Bytes || lead < 0x80) {
    // An ASCII character; combining marks after it still belong to it.
    if (encoding == Encoding::Bytes || at + 1 >= text.size() || static_cast<unsigned char>(text[at + 1]) < 0x80) {
      return {at, 1, 1};
    }
  }
  // Reached by an ASCII character with a byte from 0x80 up behind it, or by a character that is
  // itself not ASCII.
  const Decoded first = decodeutf8(text, at);
  // Width starts at 1 and only a wide character changes it, so controls, bad bytes and a mark with
  // no character before it still take a column.
  TextChar c{at, static_cast<std::size_t>(first.length), 1};
  const int width = first.valid ? codewidth(first.code) : -1;
  if (width == 2) c.width = 2;
  if (width < 0) return c;  // a control or bad byte takes no marks
  while (c.end() < text.size() && static_cast<unsigned char>(text[c.end()]) >= 0x80) {
    const Decoded mark = decodeutf8(text, c.end());
    if (!mark.valid || codewidth(mark.code) != 0) break;
    c.length += static_cast<std::size_t>(mark.length);
  }
  return c;
}

int textwidth(std::string_view text, Encoding encoding) {
  if (fast(text, encoding)) return static_cast<int>(text.size());
  int width = 0;
  for (std::size_t at = 0; at < text.size();) {
    const TextChar c = charat(text, at, encoding);
    width += c.width;
    at = c.end();
  }
  return width;
}

// With a wide character in columns 2 and 3 of "ab", wide, "c", the range [1, 3) holds just "b" and
// [3, 5) just "c".
ByteRange innerrange(std::string_view text, int first, int last, Encoding encoding) {
  if (first < 0) first = 0;
  if (last < first) last = first;
  if (fast(text, encoding)) {
    const std::size_t size = text.size();
    const auto clip = [size](int column) { return static_cast<std::size_t>(column) < size ? static_cast<std::size_t>(column) : size; };
    return {clip(first), clip(last)};
  }
  ByteRange range{text.size(), text.size()};
  bool begun = false;
  int column = 0;
  for (std::size_t at = 0; at < text.size();) {
    const TextChar c = charat(text, at, encoding);
    if (!begun && column >= first) {
      range.begin = at;
      begun = true;
    }
    // The first character that would pass last ends the range, even when only its right half lies
    // outside.
    if (column + c.width > last) {
      range.end = begun ? at : range.begin;
      return range;
    }
    column += c.width;
    at = c.end();
  }
  if (!begun) range.begin = text.size();
  range.end = text.size();
  return range;
}

// In the same text [1, 3) gives "b" and the wide character, and [3, 5) the wide character and "c".
ByteRange outerrange(std::string_view text, int first, int last, Encoding encoding) {
  if (first < 0) first = 0;
  if (last < first) last = first;
  // Once the text is known to have one column per byte, passing Bytes spares innerrange a second
  // ASCII scan.
  if (fast(text, encoding)) return innerrange(text, first, last, Encoding::Bytes);
  // An empty range touches no character, so it becomes a single offset at the start of the
  // character covering the column.
  if (last == first) {
    const std::size_t at = columnoffset(text, first, encoding);
    return {at, at};
  }
  ByteRange range{text.size(), text.size()};
  bool begun = false;
  int column = 0;
  for (std::size_t at = 0; at < text.size();) {
    const TextChar c = charat(text, at, encoding);
    if (!begun && column + c.width > first) {
      range.begin = at;
      begun = true;
    }
    // The range has begun by now: last is greater than first, so some earlier character reached
    // past first.
    if (column >= last) {
      range.end = at;
      return range;
    }
    column += c.width;
    at = c.end();
  }
  return range;
}

// An offset inside a character, on a later byte or on one of its marks, gives the column where
// that character starts.
int columnof(std::string_view text, std::size_t at, Encoding encoding) {
  if (fast(text, encoding)) return static_cast<int>(at);
  int column = 0;
  std::size_t offset = 0;
  while (offset < text.size()) {
    const TextChar c = charat(text, offset, encoding);
    if (at < c.end()) return column;
    column += c.width;
    offset = c.end();
  }
  return column + static_cast<int>(at - text.size());
}

std::size_t columnoffset(std::string_view text, int column, Encoding encoding) {
  if (column <= 0) return 0;
  if (fast(text, encoding)) return static_cast<std::size_t>(column) < text.size() ? static_cast<std::size_t>(column) : text.size();
  int at_column = 0;
  for (std::size_t at = 0; at < text.size();) {
    const TextChar c = charat(text, at, encoding);
    // The first character whose right edge passes the column covers it, so either half of a wide
    // character leads to its first byte.
    if (at_column + c.width > column) return at;
    at_column += c.width;
    at = c.end();
  }
  return text.size();
}

// A wide character that would only half fit is left out, so the head may fill one column less than
// asked.
std::size_t fitbytes(std::string_view text, int columns, Encoding encoding) {
  return innerrange(text, 0, columns < 0 ? 0 : columns, encoding).end;
}

void padright(std::string& text, int width, Encoding encoding) {
  if (width <= 0) return;
  const int have = textwidth(text, encoding);
  // The blanks added are the missing columns, not bytes: a two-column character stored in three
  // bytes needs 2 blanks to reach width 4.
  if (have < width) text.append(static_cast<std::size_t>(width - have), ' ');
}

}  // namespace ostrel
