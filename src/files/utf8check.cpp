#include "files/utf8check.h"

#include "core/textcolumns.h"

namespace ostrel {

std::size_t wholecharacters(std::string_view text) {
  const std::size_t size = text.size();
  for (std::size_t back = 1; back <= 3 && back <= size; ++back) {
    const auto byte = static_cast<unsigned char>(text[size - back]);
    if (byte < 0x80) return size;
    if (byte >= 0xC0) {
      const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
      return length > back ? size - back : size;
    }
  }
  return size;
}

bool Utf8Stream::take(std::string_view part, bool more) {
  std::string_view text = part;
  if (!pending_.empty()) {
    pending_.append(part);
    text = pending_;
  }
  const std::size_t whole = more ? wholecharacters(text) : text.size();
  if (firstbadutf8(text.substr(0, whole)) != std::string_view::npos) return false;
  std::string rest(text.substr(whole));
  pending_.swap(rest);
  return true;
}

}  // namespace ostrel
