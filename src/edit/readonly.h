// A READONLY file keeps its lines: the commands that would change them
// refuse, as saving does, and the file stays as it is.
#pragma once

#include "core/boundedtext.h"
#include "store/fileblock.h"

namespace ostrel {

inline constexpr int kReadOnlyRc = 12;

// True, with "File is read-only" in the message, when the file is READONLY.
inline bool refusereadonly(const FileBlock& file, Message& message) {
  if (!file.readonly) return false;
  message = "File is read-only";
  return true;
}

}  // namespace ostrel
