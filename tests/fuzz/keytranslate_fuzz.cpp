// The key translator on anything a terminal may send: the bytes after an Escape decoded as a
// sequence (complete or not), key names as ncurses may report them, characters with and
// without Alt, and every keystroke then through the editor's key tables. Nothing may crash,
// and every keystroke gives a key code the tables know (or the code of a typed character the
// tables do not hold).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/keytables.h"
#include "devices/keycodes.h"
#include "devices/keytables.h"
#include "devices/terminal/keytranslate.h"

namespace {

void through(const ostrel::KeyTables& tables, ostrel::KeyStroke stroke) {
  const int code = ostrel::translatekeystroke(tables, stroke);
  // A typed character with no byte of its own is the one code beyond the tables'.
  if ((code < -1 || code > 511) && code != ostrel::key::kText) {
    std::fprintf(stderr, "keytranslate: key code %d out of range\n", code);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using ostrel::terminal::TerminalKey;
  static const ostrel::KeyTables tables = ostrel::initialkeytables();
  if (size == 0) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  std::u32string afterescape;
  for (unsigned char c : bytes) afterescape.push_back(c);
  switch (data[0] % 4) {
    case 0:
      if (ostrel::terminal::sequencecomplete(afterescape) || afterescape.size() < 16) {
        through(tables, ostrel::terminal::translatekey(ostrel::terminal::decodesequence(afterescape)));
      }
      break;
    case 1:
      through(tables, ostrel::terminal::translatekey(TerminalKey::named(bytes, (data[0] & 4) != 0)));
      break;
    case 2:
      for (char32_t c : afterescape) {
        through(tables, ostrel::terminal::translatekey(TerminalKey::typed(c, (data[0] & 4) != 0)));
        through(tables, ostrel::terminal::translatekey(TerminalKey::typed(c | (c << 8), false)));
      }
      break;
    default:
      for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        through(tables, {static_cast<uint8_t>(bytes[i]), static_cast<uint8_t>(bytes[i + 1])});
      }
      break;
  }
  return 0;
}
