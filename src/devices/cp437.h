// Code page 437: the picture of every byte, so that the box and line-drawing
// characters look as intended on a Unicode terminal. Files stay single-byte.
#pragma once

#include <cstdint>
#include <optional>

namespace ostrel {

// The glyph of a byte: ASCII for 0x20-0x7E, the code page 437 picture for the
// rest; NUL shows as a blank.
char32_t glyphof(uint8_t byte);
// The byte whose glyph a typed character is, if any.
std::optional<uint8_t> byteofglyph(char32_t glyph);

}  // namespace ostrel
