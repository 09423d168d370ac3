// The editor's own screen buffer of cells and its primitives. All drawing
// goes here; nothing is visible until the buffer is shown. The primitives
// clip at the buffer's edges, so nothing is ever written outside it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/displayrecord.h"

namespace ostrel {

void putstring(DisplayRecord& d, int row, int column, std::string_view text, uint8_t attribute);
void puttext(DisplayRecord& d, int row, int column, std::string_view text);
void putpart(DisplayRecord& d, int row, int column, std::string_view text, int first, int count);
void putcells(DisplayRecord& d, int row, int column, const uint8_t block[10]);
void fillcells(DisplayRecord& d, int row, int column, uint8_t character, uint8_t attribute, int count);
void fillchars(DisplayRecord& d, int row, int column, uint8_t character, int count);
void fillattrs(DisplayRecord& d, int row, int column, uint8_t attribute, int count);
void setchar(DisplayRecord& d, int row, int column, uint8_t character);
// count characters from the row, a NUL becoming a blank.
std::string getrow(const DisplayRecord& d, int row, int column, int count);
int textend(const DisplayRecord& d, int row, int column);
int insertchar(DisplayRecord& d, int row, int first, int last, uint8_t character);
void deletechar(DisplayRecord& d, int row, int column, int last);
void swapcolors(DisplayRecord& d, int row, int column);
// Moves the drawn cursor; row and column are wrapped in place.
void placecursor(DisplayRecord& d, int& row, int& column);
void clearscreen(DisplayRecord& d, uint8_t attribute);
void clearbox(DisplayRecord& d, int top, int left, int bottom, int right, uint8_t attribute);

}  // namespace ostrel
