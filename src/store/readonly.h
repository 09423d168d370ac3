// A READONLY file keeps its lines: every path that would change them (the
// commands, the typing taken back, input mode, power typing, a paste, the
// prefix commands) refuses with the same return code and text, as saving
// does, and the file stays as it is.
#pragma once

#include <string_view>

#include "core/boundedtext.h"
#include "core/returncodes.h"
#include "store/fileblock.h"

namespace ostrel {

inline constexpr std::string_view kReadOnlyText = "File is read-only";

// True, with the refusal's text in the message, when the file is READONLY.
inline bool refusereadonly(const FileBlock& file, Message& message) {
  if (!file.readonly) return false;
  message = kReadOnlyText;
  return true;
}

}  // namespace ostrel
