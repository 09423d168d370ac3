// SHA-256 of a byte string, as 64 lower-case hexadecimal digits: the content
// key under which a trusted profile is remembered.
#pragma once

#include <string>
#include <string_view>

namespace ostrel {

std::string sha256hex(std::string_view bytes);

}  // namespace ostrel
