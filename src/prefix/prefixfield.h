// Reading one prefix field: five characters holding at most one command
// and one count (before or after it, 3D or D3), or a point name alone.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ostrel {

struct Editor;

inline constexpr std::size_t kPrefixFieldWidth = 5;

struct PrefixField {
  enum class Kind : uint8_t { Empty, Error, Command };
  Kind kind = Kind::Empty;
  int16_t code = 0;        // 1 to 24 for a command
  std::string letters;     // the command's name, upper-cased
  std::string pointname;   // for ".": the name typed after the dot, as typed
  int32_t count = 1;       // at least 1
  std::string message;     // for an error: "Prefix syntax error" and the like
};

PrefixField readprefixfield(const Editor& editor, std::string_view field);

}  // namespace ostrel
