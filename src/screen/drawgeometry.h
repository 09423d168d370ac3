// The window of file columns one screen shows, shared by the drawing and the
// taking back so that both read the rows the same way.
#pragma once

#include <algorithm>
#include <string_view>

#include "core/textcolumns.h"
#include "devices/screenbuffer.h"
#include "screen/logicalscreen.h"
#include "store/fileblock.h"
#include "store/linerecord.h"

namespace ostrel {

inline constexpr int kLongestLine = 511;

struct TextWindow {
  int first = 1;         // the file column (from 1) shown at the first text column
  int width = 0;         // text columns on a line's first row
  int continuation = 0;  // columns on each continuation row
  int last = 0;          // the last file column shown
  bool fullwidth = false;
  Encoding encoding = Encoding::Bytes;  // the file's: how its text takes columns
  CodePage codepage = CodePage::Cp437;  // a byte file's: what its bytes are shown as

  // Rows a line of this length takes: its first row, plus one for each
  // continuation width (or part) by which its shown text exceeds the width.
  int rowsfor(std::string_view text) const {
    const int end = std::min(textwidth(text, encoding), last);
    const int shown = end - first + 1;
    if (shown <= width || continuation <= 0) return 1;
    return 1 + (shown - width + continuation - 1) / continuation;
  }
};

inline TextWindow textwindow(const LogicalScreen& screen) {
  TextWindow window;
  const FileBlock& file = *screen.file;
  window.first = file.verifystart + file.vershift;
  window.encoding = file.encoding;
  window.codepage = file.codepage;
  window.width = screen.lasttextcolumn - screen.firsttextcolumn + 1;
  window.fullwidth = screen.display != nullptr && screen.width == screen.display->columns;
  if (window.fullwidth) {
    // Only a screen as wide as the display continues long lines, because
    // only there do the rows follow one another in the buffer.
    window.continuation = screen.width;
    window.last = file.verifyend + file.vershift;
  } else {
    window.continuation = window.width;
    window.last = window.first + window.width - 1;
  }
  window.last = std::min(window.last, kLongestLine);
  return window;
}

}  // namespace ostrel
