#include "devices/terminal/pastecollector.h"

#include <new>

namespace ostrel::terminal {

bool PasteCollector::take(std::string_view bytes) {
  if (finished_) return true;
  // The end sequence may have begun in the bytes taken before.
  const std::size_t overlap = endmarker_.empty() ? 0 : endmarker_.size() - 1;
  std::size_t from = 0;
  if (!lost_) {
    from = text_.size() > overlap ? text_.size() - overlap : 0;
    try {
      text_.append(bytes);
    } catch (const std::bad_alloc&) {
      // Too large to hold: what there is goes, and only the end is looked for.
      lost_ = true;
      window_.assign(text_, from, std::string::npos);
      std::string().swap(text_);
    }
  }
  if (lost_) {
    if (window_.size() > overlap) window_.erase(0, window_.size() - overlap);
    window_.append(bytes);
    from = 0;
  }
  std::string& held = lost_ ? window_ : text_;
  const std::size_t end = endmarker_.empty() ? std::string::npos : held.find(endmarker_, from);
  if (end == std::string::npos) return false;
  rest_.assign(held, end + endmarker_.size(), std::string::npos);
  held.resize(end);
  if (lost_) window_.clear();
  finished_ = true;
  return true;
}

}  // namespace ostrel::terminal
