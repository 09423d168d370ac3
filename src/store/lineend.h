// How a file's lines were ended on disk: the file block keeps it, and every
// reader and writer of the file speaks it.
#pragma once

#include <cstdint>

namespace ostrel {

// How the file's lines were ended on disk; every writer writes the same.
enum class LineEnd : uint8_t { LF, CRLF, CR };

}  // namespace ostrel
