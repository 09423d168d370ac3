// A terminal's paste put into a file: inserted at the cursor as lines, never
// typed over what is there.
#pragma once

#include <string_view>

#include "core/boundedtext.h"

namespace ostrel {

struct FileBlock;
struct LineRecord;

// Inserts the pasted text into the file at the line, before its file column
// (from 1). Every line end in the paste (CR LF, LF or CR) starts a new line:
// the line is split at the column, the first pasted line continues the text
// before it, the last is followed by the text that was after it, and the
// lines between are new lines. On Top-of-File the pasted lines come before
// the first line, on End-of-File after the last (a final line end adds no
// empty line). Tabs are expanded as on loading, a line over 511 characters
// becomes pieces that are written joined, and a line indented with tabs is
// written with tabs again. It is all one change. 0 with line and column
// where the pasted text ends (the cursor's place); or 4 with the message,
// and the file as it was, when memory runs out.
int pastetext(FileBlock& file, LineRecord*& line, int& column, std::string_view pasted, Message& message);

}  // namespace ostrel
