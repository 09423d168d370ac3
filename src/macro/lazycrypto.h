// SHA-256 from the system's libcrypto, which is loaded the first time a digest
// is asked for instead of at the program's start: the library's thousands of
// symbols made the dynamic loader's work at start-up four times what the rest
// of the program needs, while only a trusted profile or macro ever needs it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace ostrel {

using Sha256 = std::array<uint8_t, 32>;

// The digest of the bytes; nothing when libcrypto cannot be loaded or fails
// (a caller then trusts nothing).
std::optional<Sha256> sha256(std::string_view bytes);

}  // namespace ostrel
