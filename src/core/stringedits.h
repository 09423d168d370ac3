// Small in-place edits of texts that the command handlers share.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ostrel {

// The longest line or command text.
inline constexpr int kTextMax = 511;

// Appends blanks until the text is width characters long.
void padright(std::string& text, int width);
bool hastab(std::string_view text);
// Tabs become blanks up to the next multiple of 8 as long as the whole text
// still fits in 511 characters; a tab whose blanks would not fit is kept as a
// tab and counted in keptcount. Nothing is cut: a text already longer than
// 511 characters keeps its tabs.
void expandtabs(std::string& text, int32_t& keptcount);
// The same from text into out (emptied first), for a caller that keeps one buffer for many
// lines.
void expandtabsinto(std::string& out, std::string_view text, int32_t& keptcount);

}  // namespace ostrel
