// Program-wide state of the message layer, held by the Editor.
#pragma once

#include <string>
#include <vector>

namespace ostrel {

struct PostedMessage {
  bool error = false;
  std::string text;
};

struct MessageState {
  std::vector<PostedMessage> queue;
};

}  // namespace ostrel
