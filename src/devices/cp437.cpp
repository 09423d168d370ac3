/*
 * Both directions of the byte and glyph mapping pass through to the core code page functions.
 */
#include "devices/cp437.h"

#include "core/codepages.h"

namespace ostrel {

char32_t glyphof(uint8_t byte) { return cp437glyph(byte); }

std::optional<uint8_t> byteofglyph(char32_t glyph) { return byteofchar(CodePage::Cp437, glyph); }

}  // namespace ostrel
