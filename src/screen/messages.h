// Posting messages: errors (with the alarm) and information.
#pragma once

#include <string_view>

namespace ostrel {

struct Editor;

void posterror(Editor& editor, std::string_view text);
void postinfo(Editor& editor, std::string_view text);

}  // namespace ostrel
