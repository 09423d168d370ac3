#include "edit/change.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/counts.h"
#include "core/hexstrings.h"
#include "core/returncodes.h"
#include "targets/targets.h"
#include "targets/textsearch.h"
#include "core/words.h"
#include "devices/messages.h"
#include "core/editor.h"
#include "store/fileblock.h"
#include "store/linerecord.h"
#include "store/linestore.h"
#include "store/pieces.h"

namespace ostrel {

namespace {

int trailingblanks(std::string_view text) {
  const std::size_t last = text.find_last_not_of(' ');
  return static_cast<int>(last == std::string_view::npos ? text.size() : text.size() - 1 - last);
}

// "1 line", "2 lines".
std::string counted(int32_t count, std::string_view noun) {
  std::string text = std::to_string(count);
  text += ' ';
  text += noun;
  if (count > 1) text += 's';
  return text;
}

// Reads /old/new/: the first character after the blanks is the delimiter. 0,
// 1 when no string was given at all, 5 for a hexadecimal string that does not
// convert.
int readstrings(std::string_view text, int& position, bool hex, std::string& from, std::string& to) {
  char delimiter = ' ';
  from.clear();
  to.clear();
  if (delimstring(from, delimiter, text, position, hex) != rc::kOk) {
    return delimiter == ' ' ? rc::kLimit : rc::kInvalid;
  }
  return delimstring(to, delimiter, text, position, hex);
}

// Whether the byte rules give what the column rules would: ASCII text, or a
// zone of the whole line that the line cannot outgrow in bytes (a column is
// never fewer bytes than one), so no column is counted at all.
bool bytesdo(std::string_view text, const ChangeRule& rule) {
  if (rule.encoding == Encoding::Bytes) return true;
  const std::string_view from = rule.from;
  const std::string_view to = rule.to;
  if (rule.zoneleft <= 1 && rule.zoneright >= rule.trunc && !from.empty() && from.back() != ' ') {
    const std::size_t growth =
        to.size() > from.size() ? (text.size() / from.size()) * (to.size() - from.size()) : 0;
    if (text.size() + growth <= static_cast<std::size_t>(std::max(rule.trunc, 0))) return true;
  }
  return isascii(text) && isascii(from) && isascii(to);
}

// The column rules over UTF-8 text: the same steps as the byte rules, with
// each length a width and each place a byte offset found from its column.
LineChange changecolumns(std::string& text, const ChangeRule& rule) {
  constexpr Encoding kUtf8 = Encoding::Utf8;
  LineChange result;
  const std::string_view from = rule.from;
  const std::string_view to = rule.to;
  const int oldwidth = textwidth(from, kUtf8);
  const int newwidth = textwidth(to, kUtf8);
  int limit = rule.trunc;

  std::string tail;
  bool filled = false;
  const std::size_t cut = fitbytes(text, rule.trunc, kUtf8);
  int width = 0;
  if (cut < text.size()) {
    // A wide character across TRUNC goes with the tail, which keeps its
    // columns: the head may then fill only the columns before it.
    tail.assign(text, cut);
    text.resize(cut);
    width = textwidth(text, kUtf8);
    limit = width;
  } else {
    width = textwidth(text, kUtf8);
    if (width < rule.zoneright && !from.empty() && from.back() == ' ') {
      if (width < rule.zoneleft) {
        padright(text, rule.zoneleft, kUtf8);
        width = rule.zoneleft;
      }
      const int blanks = std::min(trailingblanks(from), std::max(rule.zoneright - width, 0));
      text.append(static_cast<std::size_t>(blanks), ' ');
      width += blanks;
      filled = true;
    }
  }

  // The first character wholly inside the zone.
  std::size_t start = innerrange(text, rule.zoneleft - 1, INT16_MAX, kUtf8).begin;
  for (int done = 0; done < rule.count && !result.truncated; ++done) {
    const int startcolumn = columnof(text, start, kUtf8);
    if (width - oldwidth < startcolumn || rule.zoneright - oldwidth < startcolumn) break;
    std::size_t at = start;
    if (!from.empty()) {
      const int found = findfwd(from, text, static_cast<int>(start), kUtf8);
      if (found < 0) break;
      at = static_cast<std::size_t>(found);
    }
    const int atcolumn = columnof(text, at, kUtf8);
    if (!from.empty() && atcolumn + oldwidth > rule.zoneright) break;
    ++result.occurrences;
    result.changed = true;
    text.erase(at, from.size());
    width -= oldwidth;
    if (newwidth > oldwidth && width + newwidth > limit) {
      result.truncated = true;
      if (limit - atcolumn >= newwidth) {
        text.resize(fitbytes(text, limit - newwidth, kUtf8));
        text.insert(at, to);
      } else {
        text.resize(at);
        text.append(to.substr(0, fitbytes(to, std::max(limit - atcolumn, 0), kUtf8)));
      }
      width = textwidth(text, kUtf8);
    } else {
      text.insert(std::min(at, text.size()), to);
      width += newwidth;
    }
    if (filled) {
      rtrim(text);
      width = textwidth(text, kUtf8);
      filled = false;
    }
    // Go on behind the new text, so that it is never matched itself.
    start = std::min(at + to.size(), text.size());
  }

  if (result.changed && !tail.empty()) {
    padright(text, limit, kUtf8);
    text += tail;
  }
  return result;
}

}  // namespace

LineChange changetext(std::string& text, const ChangeRule& rule) {
  if (!bytesdo(text, rule)) return changecolumns(text, rule);
  LineChange result;
  const std::string_view from = rule.from;
  const std::string_view to = rule.to;
  const int oldlength = static_cast<int>(from.size());
  const int newlength = static_cast<int>(to.size());
  const int trunc = rule.trunc;

  std::string tail;
  bool filled = false;
  int length = static_cast<int>(text.size());
  if (length > trunc) {
    tail.assign(text, static_cast<std::size_t>(trunc));
    text.resize(static_cast<std::size_t>(trunc));
    length = trunc;
  } else if (length < rule.zoneright && oldlength > 0 && from.back() == ' ') {
    // Stored lines have no trailing blanks: fill the line so that an old
    // string ending in blanks can match at its end.
    if (length < rule.zoneleft) {
      text.resize(static_cast<std::size_t>(rule.zoneleft), ' ');
      length = rule.zoneleft;
    }
    const int blanks = std::min(trailingblanks(from), std::max(rule.zoneright - length, 0));
    text.append(static_cast<std::size_t>(blanks), ' ');
    length += blanks;
    filled = true;
  }

  int start = rule.zoneleft - 1;
  for (int done = 0; done < rule.count && !result.truncated; ++done) {
    if (length - oldlength < start || rule.zoneright - oldlength < start) break;
    int at = start;
    if (oldlength > 0) {
      at = findfwd(from, text, start, rule.encoding);
      if (at < 0 || at + oldlength > rule.zoneright) break;
    }
    ++result.occurrences;
    result.changed = true;
    const auto p = static_cast<std::size_t>(at);
    text.erase(p, static_cast<std::size_t>(oldlength));
    if (newlength > oldlength && static_cast<int>(text.size()) + newlength > trunc) {
      result.truncated = true;
      if (trunc - at >= newlength) {
        text.resize(static_cast<std::size_t>(trunc - newlength));
        text.insert(p, to);
      } else {
        text.resize(p);
        text.append(to.substr(0, static_cast<std::size_t>(std::max(trunc - at, 0))));
      }
    } else if (p >= text.size()) {
      text.append(to);
    } else {
      text.insert(p, to);
    }
    if (filled) {
      rtrim(text);
      filled = false;
    }
    length = static_cast<int>(text.size());
    // Go on behind the new text, so that it is never matched itself.
    start = at + newlength;
  }

  if (result.changed && !tail.empty()) {
    if (static_cast<int>(text.size()) < trunc) text.resize(static_cast<std::size_t>(trunc), ' ');
    text += tail;
  }
  return result;
}

namespace {

// The first piece of a longer line in the range that the change would cut, or none. Looked
// for before any line changes, so that a refused change leaves every line as it was.
const LineRecord* piececut(const FileBlock& file, const LineRecord* start, const LineRecord* end,
                           const ChangeRule& rule, bool quickskip) {
  if (!mayholdpieces(file)) return nullptr;
  std::string work;
  for (const LineRecord* line = start; line != end && line != file.endoffile; line = line->next) {
    if (!ispiece(line) || (quickskip && line->text().find(rule.from) == std::string_view::npos)) continue;
    work.assign(line->text());
    if (changetext(work, rule).truncated) return line;
  }
  return nullptr;
}

}  // namespace

int changecommand(Editor& editor, std::string_view text, int& position, FileBlock*& current,
                  Message& message) {
  FileBlock& file = *current;
  std::string from;
  std::string to;
  const int read = readstrings(text, position, file.hex, from, to);
  if (read == rc::kInvalid) {
    message = "Invalid hex constant";
    return rc::kInvalid;
  }
  if (from.empty() && to.empty()) {
    message = "Change: strings both null";
    return rc::kInvalid;
  }

  LineRecord* start = file.currentline == file.topoffile ? file.topoffile->next : file.currentline;
  LineRecord* end = nullptr;
  if (const int code = gettarget(text, position, file, start, end, false, message); code != rc::kOk) {
    return code;
  }
  int count = 1;
  if (const int code = getcount(count, text, position, message); code != rc::kOk) return code;
  ChangeRule rule{from, to, file.zoneleft, file.zoneright, file.trunc, std::min<int>(count, file.trunc), file.encoding};

  // An old string that ends in a blank can match where the line has none
  // (the fill); any other can only match where the line holds it.
  const bool quickskip = !from.empty() && from.back() != ' ';
  if (const LineRecord* piece = piececut(file, start, end, rule, quickskip); piece != nullptr) {
    refusepiececut(piece, message);
    return kPieceCutRc;
  }
  int32_t occurrences = 0;
  int32_t changedlines = 0;
  int32_t truncatedlines = 0;
  int result = rc::kOk;
  std::string work;
  for (LineRecord* line = start; line != end && line != file.endoffile; line = line->next) {
    if (quickskip && line->text().find(from) == std::string_view::npos) continue;
    work.assign(line->text());
    const LineChange change = changetext(work, rule);
    if (!change.changed) continue;
    if (replaceline(file, work, line, message) != rc::kOk) {
      result = rc::kNoMemory;
      break;
    }
    occurrences += change.occurrences;
    ++changedlines;
    if (change.truncated) ++truncatedlines;
  }

  if (changedlines == 0) {
    if (result == rc::kOk) {
      message = " \"";
      message += from;
      message += "\" not found. No lines changed";
    }
    return rc::kNoMemory;
  }
  file.countchange();
  std::string summary = counted(occurrences, "occurrence") + " changed on " + counted(changedlines, "line");
  if (truncatedlines > 0) summary += ". " + counted(truncatedlines, "line") + " truncated";
  postinfo(editor, summary);
  return result;
}

}  // namespace ostrel
