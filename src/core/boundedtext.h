// Texts with a fixed capacity that cut instead of overrunning: the message
// buffer every command handler fills (127 characters) and the command text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ostrel {

template <std::size_t Capacity>
class BoundedText {
 public:
  static constexpr std::size_t capacity = Capacity;

  BoundedText() = default;
  BoundedText(std::string_view text) { assign(text); }  // NOLINT: implicit on purpose

  BoundedText& assign(std::string_view text) {
    text_.assign(text.substr(0, Capacity));
    return *this;
  }
  BoundedText& operator=(std::string_view text) { return assign(text); }
  BoundedText& append(std::string_view text) {
    const std::size_t room = Capacity - text_.size();
    text_.append(text.substr(0, room));
    return *this;
  }
  BoundedText& operator+=(std::string_view text) { return append(text); }

  void clear() { text_.clear(); }
  bool empty() const { return text_.empty(); }
  std::size_t size() const { return text_.size(); }
  const std::string& str() const { return text_; }
  std::string_view view() const { return text_; }
  operator std::string_view() const { return text_; }  // NOLINT
  bool operator==(std::string_view other) const { return text_ == other; }

 private:
  std::string text_;
};

// A handler's message: 128 bytes with the terminator, so 127 characters.
using Message = BoundedText<127>;

// Longest command text: 512 bytes with the terminator.
inline constexpr std::size_t kCommandMax = 511;

}  // namespace ostrel
