/*
 * Splits typed file names into parts and checks them by their text alone, without touching the
 * disk. splitname cuts the path up and applies the length limits; checkname runs it first and then
 * tests each byte against the editor's two character sets. samedir uses the same split on the
 * current file's name to replace a leading "=".
 */
#include "files/filenames.h"

#include "core/filestate.h"
#include "core/editor.h"
#include "store/fileblock.h"

namespace ostrel {

namespace {

constexpr std::size_t kShownMax = 20;

// A name or a whole path longer than 20 characters is shown as its characters 2 to 21
// and "...".
std::string shownname(std::string_view text) {
  if (text.size() <= kShownMax) return std::string(text);
  return std::string(text.substr(1, kShownMax)) + "...";
}

// A directory component longer than 20 characters is shown as its first 20 and "...".
std::string showncomponent(std::string_view text) {
  if (text.size() <= kShownMax) return std::string(text);
  return std::string(text.substr(0, kShownMax)) + "...";
}

std::string quotedcharacter(unsigned char c) {
  std::string quoted(3, '"');
  quoted[1] = static_cast<char>(c);
  return quoted;
}

}  // namespace

// The unsigned type matters: bytes from 0x80 up must index the sets as 128 to 255, not as negative
// numbers.
bool isinvalidnamechar(const Editor& editor, unsigned char c) {
  const NameSets& sets = editor.files.namesets;
  return sets.seta[c] || sets.setb[c];
}

// Except for an empty path, the parts are filled in before the limits are tested, so they are set
// even when a code comes back. "src/a.tar.gz" gives "src/", "a.tar" and ".gz".
int splitname(std::string_view path, NameParts& parts, Message& message) {
  parts = NameParts{};
  if (path.empty()) {
    message = "No filename found";
    return namecode::kNoName;
  }
  const std::size_t slash = path.rfind('/');
  const std::string_view directory = slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash + 1);
  const std::string_view last = path.substr(directory.size());
  std::size_t dot = last.rfind('.');
  // A dot in front starts a hidden file's name, not an extension: ".profile" is all name.
  if (last == "." || last == ".." || dot == 0) dot = std::string_view::npos;
  parts.directory = directory;
  parts.name = last.substr(0, dot);
  if (dot != std::string_view::npos) parts.extension = last.substr(dot);

  if (last.empty()) {
    message = "Filename is null";
    return namecode::kNullName;
  }
  if (last.size() > kNameMax) {
    message = "Filename \"" + shownname(last) + "\" is too long";
    return namecode::kNameTooLong;
  }
  if (path.size() > kPathMax) {
    message = "Path too long";
    return namecode::kPathTooLong;
  }
  // The directory part ends in "/", so find succeeds on each round. A leading or doubled "/" gives
  // an empty component, which passes.
  for (std::size_t start = 0; start < directory.size();) {
    std::size_t stop = directory.find('/', start);
    const std::string_view component = directory.substr(start, stop - start);
    if (component.size() > kNameMax) {
      message = "Directory name \"" + showncomponent(component) + "\" is too long";
      return namecode::kDirectoryTooLong;
    }
    start = stop + 1;
  }
  return 0;
}

int checkname(const Editor& editor, std::string_view path, Message& message) {
  NameParts parts;
  if (const int code = splitname(path, parts, message); code != 0) return code;
  for (std::size_t i = 0; i < path.size(); ++i) {
    const auto c = static_cast<unsigned char>(path[i]);
    if (!isinvalidnamechar(editor, c)) continue;
    const bool inpath = i < parts.directory.size();
    std::string text = "Invalid character ";
    text += quotedcharacter(c);
    text += inpath ? " in path" : " in filename";
    message = text;
    return namecode::kInvalidCharacter;
  }
  return 0;
}

// With the file "src/a.c", "=b.txt" becomes "src/b.txt". If the file's own name fails the split,
// the "=" is still removed and the rest stays as typed.
void samedir(std::string& name, const FileBlock& file) {
  if (name.empty() || name.front() != '=') return;
  name.erase(0, 1);
  NameParts parts;
  Message ignored;
  if (splitname(file.name, parts, ignored) != 0) return;
  name = parts.drive + parts.directory + name;
}

}  // namespace ostrel
