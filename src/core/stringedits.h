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
// head = the first column characters, padded with blanks to exactly column
// characters; tail = the rest. A column of 0 (or less) gives an empty head.
void splitat(std::string_view text, int column, std::string& head, std::string& tail);
// At most count characters from start; empty when start lies at or beyond the end.
void substr(std::string& out, std::string_view text, int start, int count);
// Inserts the piece before the column; a column beyond the end appends.
void insertstr(std::string_view piece, std::string& text, int column);
// Removes count characters from the column; nothing when the column lies
// outside the text or the count is not positive.
void deletestr(std::string& text, int column, int count);
void appendchar(std::string& text, char character);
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
