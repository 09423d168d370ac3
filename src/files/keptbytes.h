// The bytes a changed line is written as: what the user did not change of it stays as it
// was read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/textcolumns.h"

namespace ostrel {

// A line read as raw and changed since to text (tabs expanded, no trailing blanks) is
// written as raw where the text did not change: the unchanged start and the unchanged end
// of the line, found by comparing the text with what raw shows and mapped back through the
// tab expansion, keep their bytes (tabs, and the trailing blanks and tabs after the last
// character shown); only the changed middle is written as shown. A tab that the change
// reaches into is part of the middle. Where the line was indented with tabs and the change
// gave it another indentation, the new indentation is written as tabs again. A blank line
// is written as nothing, a line read as blanks and tabs alone as shown. Columns count as the encoding says; the scratch may hold the bytes.
struct KeptScratch {  // buffers kept for the lines of a whole write
  struct Tab {
    uint32_t at;      // in raw
    uint32_t blanks;  // that it shows
  };
  std::vector<Tab> tabs;
  std::string out;
};
std::string_view keptbytes(std::string_view raw, std::string_view text, Encoding encoding, KeptScratch& scratch);

}  // namespace ostrel
