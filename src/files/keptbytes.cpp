#include "files/keptbytes.h"

#include <algorithm>
#include <cstring>

#include "files/loadfile.h"

namespace ostrel {

namespace {

constexpr std::size_t kTabStop = 8;

// The tabs of raw and the blanks each shows, expanded every 8 columns as the loader
// expands them.
void findtabs(std::string_view raw, Encoding encoding, std::vector<KeptScratch::Tab>& tabs) {
  tabs.clear();
  std::size_t columns = 0;
  std::size_t from = 0;
  for (;;) {
    const std::size_t tab = std::min(raw.find('\t', from), raw.size());
    const std::string_view run = raw.substr(from, tab - from);
    columns += isutf8(encoding) ? static_cast<std::size_t>(std::max(textwidth(run, encoding), 0)) : run.size();
    if (tab == raw.size()) return;
    const std::size_t blanks = kTabStop - columns % kTabStop;
    tabs.push_back({static_cast<uint32_t>(tab), static_cast<uint32_t>(blanks)});
    columns += blanks;
    from = tab + 1;
  }
}

// Where the byte of raw at index begins in what raw shows.
std::size_t shownat(const std::vector<KeptScratch::Tab>& tabs, std::size_t index) {
  std::size_t at = index;
  for (const KeptScratch::Tab& tab : tabs) {
    if (tab.at >= index) break;
    at += tab.blanks - 1;
  }
  return at;
}

// How many of the count bytes of text from at on (or before at, backward) are blanks, up
// to the first that is not.
std::size_t blanksfrom(std::string_view text, std::size_t at, std::size_t count) {
  std::size_t blanks = 0;
  while (blanks < count && text[at + blanks] == ' ') ++blanks;
  return blanks;
}
std::size_t blanksbefore(std::string_view text, std::size_t at, std::size_t count) {
  std::size_t blanks = 0;
  while (blanks < count && text[at - 1 - blanks] == ' ') ++blanks;
  return blanks;
}

// How many of the count bytes at a and b are the same, up to the first that is not, from
// the start or (back) from the end; a word at a time.
std::size_t samefrom(const char* a, const char* b, std::size_t count) {
  std::size_t same = 0;
  for (uint64_t x = 0, y = 0; same + sizeof x <= count; same += sizeof x) {
    std::memcpy(&x, a + same, sizeof x);
    std::memcpy(&y, b + same, sizeof y);
    if (x != y) break;
  }
  while (same < count && a[same] == b[same]) ++same;
  return same;
}
std::size_t sameback(const char* aend, const char* bend, std::size_t count) {
  std::size_t same = 0;
  for (uint64_t x = 0, y = 0; same + sizeof x <= count; same += sizeof x) {
    std::memcpy(&x, aend - same - sizeof x, sizeof x);
    std::memcpy(&y, bend - same - sizeof y, sizeof y);
    if (x != y) break;
  }
  while (same < count && aend[-1 - static_cast<std::ptrdiff_t>(same)] == bend[-1 - static_cast<std::ptrdiff_t>(same)]) {
    ++same;
  }
  return same;
}

}  // namespace

// Compared as raw shows, without making what it shows: each byte of raw against the text,
// a tab against the blanks it stands for.
std::string_view keptbytes(std::string_view raw, std::string_view text, Encoding encoding, KeptScratch& scratch) {
  if (text.empty() || text == " ") return {};
  std::vector<KeptScratch::Tab>& tabs = scratch.tabs;
  std::string& out = scratch.out;
  findtabs(raw, encoding, tabs);
  // The bytes up to the last one that shows; after it only blanks and tabs. A piece that
  // the next piece follows may end in blanks: there all of raw shows.
  const bool blankend = text.back() == ' ';
  const std::size_t rawend = blankend ? raw.size() : raw.find_last_not_of(" \t") + 1;  // 0: none
  // A line read as blanks and tabs alone showed nothing to keep.
  if (rawend == 0) return text;
  const std::size_t length = shownat(tabs, rawend);
  out.clear();

  // Where the comparison starts: in raw, in what it shows and in the text.
  std::size_t rawfrom = 0;
  std::size_t shownfrom = 0;
  std::size_t textfrom = 0;
  if (const std::size_t first = raw.find_first_not_of(" \t"); first != std::string_view::npos && tabindented(raw)) {
    const std::size_t was = shownat(tabs, first);
    const std::size_t now = std::min(text.find_first_not_of(' '), text.size());
    if (was != now) {
      // Another indentation: as tabs again.
      out.assign(now / kTabStop, '\t');
      out.append(now % kTabStop, ' ');
      rawfrom = first;
      shownfrom = was;
      textfrom = now;
    }
  }

  // The longest unchanged start: the bytes of raw wholly inside it end at startend, and
  // what they show at text[middle].
  const std::size_t span = std::min(length - shownfrom, text.size() - textfrom);
  std::size_t same = 0;
  std::size_t startend = rawfrom;
  std::size_t middle = textfrom;
  auto tab = std::lower_bound(tabs.begin(), tabs.end(), rawfrom,
                              [](const KeptScratch::Tab& t, std::size_t at) { return t.at < at; });
  while (same < span) {
    if (tab != tabs.end() && tab->at == startend) {
      const std::size_t matched = blanksfrom(text, middle, std::min<std::size_t>(tab->blanks, span - same));
      same += matched;
      if (matched < tab->blanks) break;  // a tab half in the change
      middle += matched;
      ++startend;
      ++tab;
    } else {
      // The bytes up to the next tab.
      const std::size_t run = (tab != tabs.end() ? tab->at : raw.size()) - startend;
      const std::size_t count = std::min(run, span - same);
      const std::size_t matched = samefrom(raw.data() + startend, text.data() + middle, count);
      same += matched;
      middle += matched;
      startend += matched;
      if (matched < count || count == 0) break;
    }
  }

  // The longest unchanged end of what is left: the bytes of raw from endstart on, what
  // they show from text[middleend] on. The blanks and tabs after the last byte that shows
  // go with it.
  const std::size_t endspan = span - same;
  std::size_t sameend = 0;
  std::size_t endstart = rawend;
  std::size_t middleend = text.size();
  auto back = std::lower_bound(tabs.begin(), tabs.end(), rawend,
                               [](const KeptScratch::Tab& t, std::size_t at) { return t.at < at; });
  while (sameend < endspan) {
    if (back != tabs.begin() && std::prev(back)->at == endstart - 1) {
      const std::size_t blanks = std::prev(back)->blanks;
      const std::size_t matched = blanksbefore(text, middleend, std::min(blanks, endspan - sameend));
      sameend += matched;
      if (matched < blanks) break;
      middleend -= matched;
      --endstart;
      --back;
    } else {
      const std::size_t run = endstart - (back != tabs.begin() ? std::prev(back)->at + 1 : 0);
      const std::size_t count = std::min(run, endspan - sameend);
      const std::size_t matched = sameback(raw.data() + endstart, text.data() + middleend, count);
      sameend += matched;
      middleend -= matched;
      endstart -= matched;
      if (matched < count || count == 0) break;
    }
  }

  out.append(raw.substr(rawfrom, startend - rawfrom));
  out.append(text.substr(middle, middleend - middle));
  out.append(raw.substr(endstart));
  return out;
}

}  // namespace ostrel
