// File names as the user types them: split into their parts, checked with messages that
// name the offending part, and completed relative to the current file. "/" separates
// directories; there are no drive letters, so the drive part is always empty.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/boundedtext.h"

namespace ostrel {

struct Editor;
struct FileBlock;

inline constexpr std::size_t kNameMax = 255;    // one component
inline constexpr std::size_t kPathMax = 4095;   // a whole path

// Codes of the name checks.
namespace namecode {
inline constexpr int kInvalidCharacter = 20;
inline constexpr int kNullName = 22;
inline constexpr int kDirectoryTooLong = 23;
inline constexpr int kNameTooLong = 25;
inline constexpr int kPathTooLong = 27;
inline constexpr int kNoName = 28;
}  // namespace namecode

struct NameParts {
  std::string drive;      // always empty: the system has no drives
  std::string directory;  // everything up to and including the last "/", or empty
  std::string name;       // the last component without its extension
  std::string extension;  // from the last "." of the last component (with the dot), or empty
};

// Splits the path; 0, or a code with its message (the length limits).
int splitname(std::string_view path, NameParts& parts, Message& message);

// splitname, then every character: 0, or a code with its message.
int checkname(const Editor& editor, std::string_view path, Message& message);

// True for a byte that no file name may hold.
bool isinvalidnamechar(const Editor& editor, unsigned char c);

// A name beginning with "=" takes the file's directory in place of the "=".
void samedir(std::string& name, const FileBlock& file);

}  // namespace ostrel
