/*
 * Edits one text at a time for splitting, cutting, inserting, padding and tab expansion. Columns
 * arrive as signed ints and are brought into range or turned away before they reach std::string,
 * whose own calls throw for a start beyond the end. Lengths count bytes, so this is not the place
 * for columns of UTF-8 text.
 */
#include "core/stringedits.h"

namespace ostrel {

void padright(std::string& text, int width) {
  if (width > 0 && text.size() < static_cast<std::size_t>(width)) {
    text.append(static_cast<std::size_t>(width) - text.size(), ' ');
  }
}

void splitat(std::string_view text, int column, std::string& head, std::string& tail) {
  const std::size_t cut = column > 0 ? static_cast<std::size_t>(column) : 0;
  if (cut >= text.size()) {
    head.assign(text);
    padright(head, static_cast<int>(cut));
    tail.clear();
  } else {
    head.assign(text.substr(0, cut));
    tail.assign(text.substr(cut));
  }
}

// out is emptied before text is read, so text must not be a view of out. A count running past the
// end is cut by the view's substr.
void substr(std::string& out, std::string_view text, int start, int count) {
  out.clear();
  if (start < 0 || count <= 0 || static_cast<std::size_t>(start) >= text.size()) return;
  out.assign(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(count)));
}

void insertstr(std::string_view piece, std::string& text, int column) {
  const std::size_t at = column < 0 ? 0 : static_cast<std::size_t>(column);
  text.insert(at > text.size() ? text.size() : at, piece);
}

void deletestr(std::string& text, int column, int count) {
  if (column < 0 || count <= 0 || static_cast<std::size_t>(column) >= text.size()) return;
  text.erase(static_cast<std::size_t>(column), static_cast<std::size_t>(count));
}

void appendchar(std::string& text, char character) { text.push_back(character); }

bool hastab(std::string_view text) { return text.find('\t') != std::string_view::npos; }

void expandtabs(std::string& text, int32_t& keptcount) {
  if (!hastab(text)) return;
  std::string out;
  expandtabsinto(out, text, keptcount);
  text.swap(out);
}

// out must not be the storage text views, as it is cleared first. keptcount is only added to, so
// the caller sets its start value.
void expandtabsinto(std::string& out, std::string_view text, int32_t& keptcount) {
  out.clear();
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t tab = text.find('\t', at);
    const std::size_t stop = tab == std::string_view::npos ? text.size() : tab;
    out.append(text.substr(at, stop - at));
    if (tab == std::string_view::npos) break;
    // A tab always gives at least one blank: after 3 characters 5 blanks, after 8 characters 8.
    const std::size_t blanks = 8 - out.size() % 8;
    const std::size_t rest = text.size() - tab - 1;
    // rest counts each later tab as one character, the least it can take.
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
