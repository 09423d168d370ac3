// The bytes a changed line is written as: what the user did not change of it stays as it
// was read.
#pragma once

#include <string>
#include <string_view>

#include "core/textcolumns.h"

namespace ostrel {

// A line read as raw and changed since to text (tabs expanded, no trailing blanks) is
// written as raw where the text did not change: the unchanged start and the unchanged end
// of the line, found by comparing the text with what raw shows and mapped back through the
// tab expansion, keep their bytes (tabs, and the trailing blanks and tabs after the last
// character shown); only the changed middle is written as shown. A tab that the change
// reaches into is part of the middle. Where the line was indented with tabs and the change
// gave it another indentation, the new indentation is written as tabs again. A blank line
// is written as nothing. Columns count as the encoding says; out may hold the bytes.
std::string_view keptbytes(std::string_view raw, std::string_view text, Encoding encoding, std::string& out);

}  // namespace ostrel
