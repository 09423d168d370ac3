// What a user is told where a file has no line to type on yet: a new file
// opens empty, and its Top-of-File and End-of-File rows take no typing.
#pragma once

#include <string_view>

namespace ostrel {

inline constexpr std::string_view kInputHint = "Type INPUT on the command line to add lines";

}  // namespace ostrel
