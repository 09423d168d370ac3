// Reading back what was posted: each message whole, its screen-wide pieces
// joined again, with "E:" for an error and "I:" for information.
#pragma once

#include <string>
#include <vector>

#include "core/editor.h"

namespace ostrel::testing {

inline std::vector<std::string> postedtexts(const Editor& editor) {
  std::vector<std::string> texts;
  for (const auto& posted : editor.messages.queue) {
    if (posted.continues && !texts.empty()) {
      texts.back() += posted.text;
    } else {
      texts.push_back((posted.error ? "E:" : "I:") + posted.text);
    }
  }
  return texts;
}

}  // namespace ostrel::testing
