// Reading a text file into a FileBlock.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/boundedtext.h"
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

// Reads the file's lines from line first (from 1) on, at most count of them, and inserts them
// after the file's current line, which ends on the last inserted line. Tabs are expanded
// every 8 columns; lines over 511 characters are split. The split and kept-tab reports are
// posted as errors. When found is given it receives the line end the file uses (LF when it
// has none).
int loadfile(FileBlock& file, std::string_view name, int32_t first, int32_t count, Message& message,
             LineEnd* found = nullptr);

}  // namespace ostrel
