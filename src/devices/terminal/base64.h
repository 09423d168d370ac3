// Base64 (RFC 4648, with padding): how a terminal's clipboard sequence carries its text.
#pragma once

#include <string>
#include <string_view>

namespace ostrel::terminal {

std::string base64(std::string_view bytes);

}  // namespace ostrel::terminal
