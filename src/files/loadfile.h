// Reading a text file into a FileBlock.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/boundedtext.h"
#include "core/textcolumns.h"
#include "store/fileblock.h"

namespace ostrel {

// Results of loadfile besides the IoBlock statuses (220 read error, 202 a device).
namespace loadresult {
inline constexpr int kCountReached = 0;
inline constexpr int kCannotOpen = 2;   // no such file: a new file
inline constexpr int kNoIoBlock = 88;
inline constexpr int kNoFit = 298;      // memory ran out while lines were added
inline constexpr int kEndOfFile = 299;  // the normal result of loading a whole file
}  // namespace loadresult

inline constexpr int32_t kAllLines = 2147483647;

// What loading a whole file keeps of it besides its lines: its most common line end (LF
// when it has none) and what followed a Ctrl+Z that ended it.
// Under a UTF-8 locale it also tells whether the file is UTF-8 text: valid UTF-8 throughout
// (pure ASCII included); otherwise the first line that is not (0 when every line is but
// what followed the last one is not, or it could not be looked at).
// A UTF-8 byte-order mark at the file's start is no part of line 1: the form tells it was
// there (bom), and lines that join a file (GET) leave it out.
struct FileForm {
  LineEnd lineend = LineEnd::LF;
  std::string tail;
  bool bom = false;
  Encoding encoding = Encoding::Bytes;
  bool utf8invalid = false;
  int32_t badline = 0;
};

// Reads the file's lines from line first (from 1) on, at most count of them, and inserts them
// after the file's current line, which ends on the last inserted line. Tabs are expanded
// every 8 columns and trailing blanks cut; lines over 511 columns are split into pieces
// (columns of UTF-8 text when the file is UTF-8: for a whole file, when the locale is UTF-8
// and the file proves valid UTF-8; for lines that join a file, when that file is UTF-8).
// Each line keeps the bytes it was read as where they differ from what its text writes, and
// its pieces are joined again when written. With form given (a whole file) each line also
// keeps the line end it had, and the form receives the file's; without (GET) the lines end
// as the file they join. The split and kept-tab reports are posted as errors.
int loadfile(FileBlock& file, std::string_view name, int32_t first, int32_t count, Message& message,
             FileForm* form = nullptr);

// Whether a line read as these bytes was indented with tabs: its leading blanks and tabs
// hold a tab.
bool tabindented(std::string_view bytes);

// The UTF-8 byte-order mark.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace ostrel
