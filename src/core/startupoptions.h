// The command-line options and the start-up values they set, as the Editor
// keeps them (the parser is the session's).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace ostrel {

inline constexpr std::size_t kFontNameMax = 63;
inline constexpr std::size_t kUserTextMax = 511;

struct StartupOptions {
  std::string filename;                 // kept whole: name validation reports one too long
  std::string profile;                  // -PROFILE, empty meaning "profile.mac"
  std::string fontname = "9x15";        // -FONTNAME, cut to 63 characters
  bool logo = true;                     // -NOLOGO clears it
  bool newfilemessage = true;           // -NONEW clears it
  std::string usertext;                 // -USER, cut to 511 characters
  // The parser's error messages, kept until the first editing screen shows them.
  std::vector<std::string> messages;
};

}  // namespace ostrel
