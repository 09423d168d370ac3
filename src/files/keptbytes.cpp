#include "files/keptbytes.h"

#include <algorithm>
#include <vector>

#include "files/loadfile.h"

namespace ostrel {

namespace {

constexpr std::size_t kTabStop = 8;

// What raw shows, its tabs expanded every 8 columns as the loader expands them, and where
// each byte of raw begins in it (at[raw.size()] is its length). Trailing blanks are kept.
void expandmapped(std::string_view raw, Encoding encoding, std::string& shown, std::vector<std::size_t>& at) {
  shown.clear();
  at.assign(raw.size() + 1, 0);
  std::size_t columns = 0;
  std::size_t from = 0;
  for (;;) {
    const std::size_t tab = std::min(raw.find('\t', from), raw.size());
    const std::string_view run = raw.substr(from, tab - from);
    for (std::size_t k = from; k < tab; ++k) at[k] = shown.size() + (k - from);
    shown.append(run);
    columns += isutf8(encoding) ? static_cast<std::size_t>(textwidth(run, encoding)) : run.size();
    if (tab == raw.size()) break;
    at[tab] = shown.size();
    const std::size_t blanks = kTabStop - columns % kTabStop;
    shown.append(blanks, ' ');
    columns += blanks;
    from = tab + 1;
  }
  at[raw.size()] = shown.size();
}

}  // namespace

std::string_view keptbytes(std::string_view raw, std::string_view text, Encoding encoding, std::string& out) {
  if (text == " ") return {};
  std::string shown;
  std::vector<std::size_t> at;
  expandmapped(raw, encoding, shown, at);
  const std::size_t length = shown.find_last_not_of(' ') + 1;  // 0 when only blanks
  out.clear();

  // Where the comparison starts: in raw, in what it shows and in the text.
  std::size_t rawfrom = 0;
  std::size_t shownfrom = 0;
  std::size_t textfrom = 0;
  if (tabindented(raw)) {
    const std::size_t was = std::min(shown.find_first_not_of(' '), length);
    const std::size_t now = std::min(text.find_first_not_of(' '), text.size());
    if (was != now && was < length) {
      out.assign(now / kTabStop, '\t');
      out.append(now % kTabStop, ' ');
      rawfrom = raw.find_first_not_of(" \t");
      shownfrom = was;
      textfrom = now;
    }
  }

  // The longest unchanged start, then the longest unchanged end of what is left.
  const std::size_t span = std::min(length - shownfrom, text.size() - textfrom);
  std::size_t same = 0;
  while (same < span && shown[shownfrom + same] == text[textfrom + same]) ++same;
  std::size_t sameend = 0;
  while (sameend < span - same && shown[length - 1 - sameend] == text[text.size() - 1 - sameend]) ++sameend;

  // The bytes of raw wholly inside the unchanged start, and those from the unchanged end
  // on (trailing blanks and tabs included): a tab half in the change is neither.
  std::size_t startend = rawfrom;
  while (startend < raw.size() && at[startend + 1] <= shownfrom + same) ++startend;
  std::size_t endstart = startend;
  while (endstart < raw.size() && at[endstart] < length - sameend) ++endstart;
  const std::size_t keptstart = at[startend] - shownfrom;
  const std::size_t keptend = length - std::min(at[endstart], length);

  out.append(raw.substr(rawfrom, startend - rawfrom));
  out.append(text.substr(textfrom + keptstart, text.size() - textfrom - keptstart - keptend));
  out.append(raw.substr(endstart));
  return out;
}

}  // namespace ostrel
