// Program-wide state of the message layer, held by the Editor.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel {

// One queued piece of a message: at most 127 characters.
struct PostedMessage {
  bool error = false;
  std::string text;
  bool continues = false;  // a later piece of the message before it
};

struct MessageState {
  // A stack: the back is the most recently posted piece, shown on the lowest
  // free row. A long message's pieces lie in reading order, its end on top.
  std::vector<PostedMessage> queue;

  // Told of every message that is posted and not discarded, whole (a test's
  // or a session log's view of what the user was told).
  std::function<void(bool error, std::string_view text)> onpost;

  int16_t consolelines = 0;       // console lines since the last pause or reset
  bool consoletaken = false;      // the screen has been given to console output
  int16_t lowestmessagerow = 2;   // the highest row (smallest number) messages may use
  int16_t listrow = 0;            // the next row of the list display
};

}  // namespace ostrel
