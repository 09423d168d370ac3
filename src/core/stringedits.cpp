/*
 * Pads texts with blanks and expands tabs, building the expanded text in a second buffer because
 * the source is still being read.
 */
#include "core/stringedits.h"

namespace ostrel {

void padright(std::string& text, int width) {
  // A negative width has to fail before the cast, which would make it huge.
  if (width > 0 && text.size() < static_cast<std::size_t>(width)) {
    text.append(static_cast<std::size_t>(width) - text.size(), ' ');
  }
}

bool hastab(std::string_view text) { return text.find('\t') != std::string_view::npos; }

void expandtabs(std::string& text, int32_t& keptcount) {
  if (!hastab(text)) return;
  std::string out;
  expandtabsinto(out, text, keptcount);
  text.swap(out);
}

void expandtabsinto(std::string& out, std::string_view text, int32_t& keptcount) {
  out.clear();
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t tab = text.find('\t', at);
    const std::size_t stop = tab == std::string_view::npos ? text.size() : tab;
    out.append(text.substr(at, stop - at));
    if (tab == std::string_view::npos) break;
    // With 10 characters in out this gives 8 - 2 = 6 blanks; at a multiple of 8 it gives 8.
    const std::size_t blanks = 8 - out.size() % 8;
    const std::size_t rest = text.size() - tab - 1;
    // rest reserves room for the unread text, each later tab counted as one character, so a later
    // tab needing fewer blanks may still expand after one is kept.
    if (out.size() + blanks + rest <= static_cast<std::size_t>(kTextMax)) {
      out.append(blanks, ' ');
    } else {
      out.push_back('\t');
      ++keptcount;
    }
    at = tab + 1;
  }
}

}  // namespace ostrel
