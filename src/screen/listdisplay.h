// The full-screen list display for answers of many lines (QUERY RING, QUERY
// PF): a page of lines, the pause prompt and a keystroke between pages. In
// console mode the lines are printed as console lines instead. MSGMODE does
// not apply.
#pragma once

#include <string_view>

namespace ostrel {

struct Editor;

void listbegin(Editor& editor);
// Writes the text in pieces of up to 80 characters, one row each, from column 1.
void listline(Editor& editor, std::string_view text);
// Ends with the pause prompt and a keystroke when anything was listed.
void listend(Editor& editor);

}  // namespace ostrel
