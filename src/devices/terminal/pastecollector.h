// The bytes of a bracketed paste, collected as they are read up to the
// sequence that ends the paste. Pure: the terminal reads, this only looks.
#pragma once

#include <string>
#include <string_view>

namespace ostrel::terminal {

class PasteCollector {
 public:
  explicit PasteCollector(std::string_view endmarker) : endmarker_(endmarker) {}

  // Takes bytes as read; true once the end of the paste has come. Bytes after the end
  // are kept in rest(); nothing more is taken then.
  bool take(std::string_view bytes);
  bool finished() const { return finished_; }
  // The pasted text without the end sequence.
  std::string& text() { return text_; }
  // What came after the end sequence: keys typed after the paste.
  std::string_view rest() const { return rest_; }
  // Memory ran out: the text was dropped, and the paste is still read to its end.
  bool lost() const { return lost_; }

 private:
  std::string endmarker_;
  std::string text_;
  std::string rest_;
  std::string window_;  // while lost: the last bytes, where an end sequence may begin
  bool finished_ = false;
  bool lost_ = false;
};

}  // namespace ostrel::terminal
