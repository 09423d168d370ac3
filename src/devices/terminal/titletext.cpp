/*
 * Copies the title byte by byte between a fixed opening and a closing BEL, dropping control
 * characters on the way.
 */
#include "devices/terminal/titletext.h"

#include <cstddef>

namespace ostrel::terminal {

std::string titlesequence(std::string_view text) {
  std::string out = "\x1b]2;";
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 || byte == 0x7F) continue;
    // U+0080-U+009F in UTF-8: C2 80 to C2 9F.
    if (byte == 0xC2 && i + 1 < text.size()) {
      const auto next = static_cast<unsigned char>(text[i + 1]);
      if (next >= 0x80 && next <= 0x9F) {
        // Steps over the second byte too: of C2 9B, the 9B would otherwise be copied alone.
        ++i;
        continue;
      }
    }
    out.push_back(static_cast<char>(byte));
  }
  out.push_back('\x07');
  return out;
}

}  // namespace ostrel::terminal
