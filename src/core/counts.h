// Counts read from a command's operands: a missing count is 1, "*" the
// largest count, anything but plain decimal digits "Not a valid number: ".
#pragma once

#include <cstdint>
#include <string_view>

#include "core/boundedtext.h"

namespace ostrel {

inline constexpr int kLargestCount = 32767;
inline constexpr int32_t kLargestLongCount = 2147483647;

// 0 with the count (1 to 32767), or 5 with the message. A digit string whose
// value does not fit is not a valid number. The position stays behind the
// word either way.
int getcount(int& value, std::string_view text, int& position, Message& message);
// As getcount, for 32-bit counts up to 2147483647.
int getlcount(int32_t& value, std::string_view text, int& position, Message& message);

}  // namespace ostrel
