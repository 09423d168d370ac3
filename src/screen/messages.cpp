#include "screen/messages.h"

#include <string>

#include "session/editor.h"

namespace ostrel {

void posterror(Editor& editor, std::string_view text) {
  editor.messages.queue.push_back({true, std::string(text)});
}

void postinfo(Editor& editor, std::string_view text) {
  editor.messages.queue.push_back({false, std::string(text)});
}

}  // namespace ostrel
