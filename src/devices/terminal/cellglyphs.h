// What the terminal draws for a cell of the screen buffer: the glyphs of its
// character and whether it is drawn at all. Pure, so that every kind can be
// tested without a terminal.
//
// A byte is its code page 437 glyph; a character its code point; a character
// with combining marks its code points; the right half of a wide character
// nothing (the cell before draws the whole character). What cannot be drawn
// whole is the placeholder, one column in the cell's colours: a wide
// character cut by a view's edge, one whose right half is not there, a code
// point the terminal cannot print.
#pragma once

#include <string>
#include <vector>

#include "core/displayrecord.h"

namespace ostrel::terminal {

// The placeholder: plainly not text, one column wide.
inline constexpr char32_t kPlaceholder = 0x2026;  // HORIZONTAL ELLIPSIS

// The cell as it is drawn, given the cell after it (nullptr at the row's end)
// and whether the cell before it was drawn as a wide character. A wide
// character without its right half becomes a Cut; a right half without its
// wide character a blank byte. wide receives whether the result is a wide
// character (whose right half the next cell must then be).
Cell drawnform(const Cell& cell, const Cell* next, bool afterwide, const std::vector<std::string>& clusters, bool& wide);

// The glyphs of a drawn form: a spacing character and at most maxmarks
// combining marks after it; empty for a right half (nothing is drawn).
std::u32string glyphsof(const Cell& drawn, const std::vector<std::string>& clusters, std::size_t maxmarks);

}  // namespace ostrel::terminal
