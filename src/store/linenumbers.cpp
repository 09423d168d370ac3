#include "store/linenumbers.h"

#include <cstdint>
#include <cstdlib>

#include "store/fileblock.h"
#include "store/linerecord.h"

namespace ostrel {

// The one reader and writer of a record's place: the line's number (0 and up)
// when the line is counted from Top-of-File; -(d + 1) when it is counted from
// End-of-File, d lines before it (End-of-File itself is -1); or kUnknown.
struct LinePlaces {
  static constexpr int32_t kUnknown = INT32_MIN;

  static int32_t& of(const LineRecord* line) { return line->place_; }
  static bool known(const LineRecord* line) { return line->place_ != kUnknown; }
  static bool fromtop(const LineRecord* line) { return line->place_ >= 0; }
  static bool fromend(const LineRecord* line) { return line->place_ < 0 && line->place_ != kUnknown; }

  // The number of a line whose place is known.
  static int32_t number(const FileBlock& file, const LineRecord* line) {
    const int32_t place = line->place_;
    return place >= 0 ? place : file.counts.lines + 2 + place;
  }
};

namespace {

using P = LinePlaces;

// The lines after `after` lose their numbers, up to the last line counted from
// Top-of-File, which `after` becomes.
void forgetafter(FileBlock& file, LineRecord* after) {
  LineRecord* to = file.counts.countedto;
  if (to == after) return;
  for (LineRecord* line = after->next; line != nullptr && line != file.endoffile; line = line->next) {
    P::of(line) = P::kUnknown;
    if (line == to) break;
  }
  file.counts.countedto = after;
}

// The lines counted from End-of-File before `before` lose their distances;
// `before` becomes the first line counted from there.
void forgetbefore(FileBlock& file, LineRecord* before) {
  for (LineRecord* line = file.counts.countedfrom; line != nullptr && line != before && line != file.endoffile;
       line = line->next) {
    P::of(line) = P::kUnknown;
  }
  file.counts.countedfrom = before;
}

}  // namespace

int32_t linenumber(const FileBlock& file, const LineRecord* line) {
  if (P::known(line)) return P::number(file, line);
  // Count towards both runs at once and stop at the nearer one.
  const LineRecord* back = line;
  const LineRecord* ahead = line;
  while (back != nullptr || ahead != nullptr) {
    if (back != nullptr) back = back->previous;
    if (back != nullptr && P::known(back)) {
      for (const LineRecord* r = back->next;; r = r->next) {
        P::of(r) = P::of(r->previous) + 1;
        if (r == line) break;
      }
      file.counts.countedto = const_cast<LineRecord*>(line);
      return P::of(line);
    }
    if (ahead != nullptr) ahead = ahead->next;
    if (ahead != nullptr && P::known(ahead)) {
      for (const LineRecord* r = ahead->previous;; r = r->previous) {
        P::of(r) = P::of(r->next) - 1;
        if (r == line) break;
      }
      file.counts.countedfrom = const_cast<LineRecord*>(line);
      return P::number(file, line);
    }
  }
  return 0;  // a line of the recover list
}

bool numberathand(const LineRecord* line) { return P::known(line); }

LineRecord* linenumbered(const FileBlock& file, int32_t n, const LineRecord* near) {
  const int32_t last = file.counts.lines + 1;
  if (n <= 0) return file.topoffile;
  if (n >= last) return file.endoffile;

  const LineRecord* candidates[] = {file.topoffile, file.endoffile, file.counts.countedto,
                                    file.counts.countedfrom, file.currentline, near};
  const LineRecord* start = file.topoffile;
  int32_t number = 0;
  for (const LineRecord* candidate : candidates) {
    if (candidate == nullptr || !P::known(candidate)) continue;
    const int32_t at = P::number(file, candidate);
    if (std::abs(static_cast<int64_t>(n) - at) < std::abs(static_cast<int64_t>(n) - number)) {
      start = candidate;
      number = at;
    }
  }
  // On the way the lines left unknown next to a counted run join it.
  LineRecord* line = const_cast<LineRecord*>(start);
  for (; number < n; ++number) {
    LineRecord* next = line->next;
    if (!P::known(next)) {
      P::of(next) = P::of(line) + 1;
      file.counts.countedto = next;
    }
    line = next;
  }
  for (; number > n; --number) {
    LineRecord* previous = line->previous;
    if (!P::known(previous)) {
      P::of(previous) = P::of(line) - 1;
      file.counts.countedfrom = previous;
    }
    line = previous;
  }
  return line;
}

void startnumbering(FileBlock& file) {
  P::of(file.topoffile) = 0;
  P::of(file.endoffile) = -1;
  file.counts = LineCounts{0, file.topoffile, file.endoffile};
}

void numberadded(FileBlock& file, LineRecord* added) {
  LineRecord* previous = added->previous;
  P::of(added) = P::kUnknown;
  if (P::fromtop(previous)) {
    // The numbers after it are one short now; the new line carries on the run.
    forgetafter(file, previous);
    P::of(added) = P::of(previous) + 1;
    file.counts.countedto = added;
  } else if (P::fromend(previous)) {
    // The distances up to it are one short now.
    forgetbefore(file, added->next);
  }
  ++file.counts.lines;
}

void numberreplaced(FileBlock& file, const LineRecord* old, LineRecord* replacement) {
  P::of(replacement) = P::of(old);
  if (file.counts.countedto == old) file.counts.countedto = replacement;
  if (file.counts.countedfrom == old) file.counts.countedfrom = replacement;
}

int32_t numberdeleting(FileBlock& file, LineRecord* first, LineRecord* last) {
  if (P::fromtop(first->previous)) forgetafter(file, first->previous);
  if (P::fromend(last)) forgetbefore(file, last->next);
  int32_t count = 0;
  for (LineRecord* line = first;; line = line->next) {
    P::of(line) = P::kUnknown;
    ++count;
    if (line == last) break;
  }
  file.counts.lines -= count;
  return count;
}

RunNumbers numbersaround(FileBlock& file, LineRecord* before) {
  RunNumbers numbers;
  numbers.before = linenumber(file, before);  // may count lines in: before the runs' ends are read
  numbers.countedto = P::number(file, file.counts.countedto);
  numbers.countedfrom = P::number(file, file.counts.countedfrom);
  return numbers;
}

void stampindex(LineRecord* line, uint32_t index) { P::of(line) = static_cast<int32_t>(index); }

void linkinorder(FileBlock& file, const RunNumbers& numbers, LineRecord* before, LineRecord* after,
                 std::span<LineRecord* const> order, uint32_t* oldindex) {
  const std::size_t count = order.size();
  // The places, place by place, as the file counted them before: counted
  // from Top-of-File up to countedto, from End-of-File from countedfrom on,
  // unknown between them.
  const int32_t lines = file.counts.lines;
  const auto placeat = [&](int32_t number) {
    if (number <= numbers.countedto) return number;
    if (number >= numbers.countedfrom) return number - lines - 2;
    return P::kUnknown;
  };
  const auto inrun = [&](int32_t number) {
    return number > numbers.before && static_cast<std::size_t>(number - numbers.before) <= count;
  };
  // The records lie anywhere in memory: ask for each one a little ahead, so
  // that the writes do not wait for memory one at a time.
  constexpr std::size_t kAhead = 16;
  LineRecord* previous = before;
  int32_t number = numbers.before;
  for (std::size_t i = 0; i < count; ++i) {
    if (i + kAhead < count) __builtin_prefetch(order[i + kAhead], 1);
    LineRecord* record = order[i];
    if (oldindex != nullptr) oldindex[i] = static_cast<uint32_t>(P::of(record));
    P::of(record) = placeat(++number);
    previous->next = record;
    record->previous = previous;
    previous = record;
  }
  previous->next = after;
  after->previous = previous;
  // A counted run that ends inside the run ends at the record that stands there now.
  if (inrun(numbers.countedto)) file.counts.countedto = order[static_cast<std::size_t>(numbers.countedto - numbers.before - 1)];
  if (inrun(numbers.countedfrom)) {
    file.counts.countedfrom = order[static_cast<std::size_t>(numbers.countedfrom - numbers.before - 1)];
  }
}

void numberfrom(FileBlock& file, LineRecord* line) {
  // From past End-of-File (a caller's last->next) is from End-of-File.
  if (line == nullptr) line = file.endoffile;
  LineRecord* counted = line == file.topoffile ? line : line->previous;
  while (!P::fromtop(counted)) counted = counted->previous;
  int32_t number = P::of(counted);
  for (LineRecord* r = counted->next; r != file.endoffile; r = r->next) P::of(r) = ++number;
  P::of(file.endoffile) = -1;
  file.counts = LineCounts{number, file.endoffile->previous, file.endoffile};
}

std::string checknumbers(const FileBlock& file) {
  int32_t lines = 0;
  for (const LineRecord* r = file.topoffile->next; r != file.endoffile; r = r->next) ++lines;
  if (file.counts.lines != lines) {
    return "the file counts " + std::to_string(file.counts.lines) + " lines and holds " + std::to_string(lines);
  }
  const auto wrong = [&file](int32_t number, const LineRecord* line, const char* what) {
    const std::string place = P::known(line) ? " counted as " + std::to_string(P::number(file, line)) : " not counted";
    return "line " + std::to_string(number) + what + place;
  };
  bool pastcountedto = false;
  bool pastcountedfrom = false;
  int32_t number = 0;
  for (const LineRecord* r = file.topoffile; r != nullptr; r = r->next, ++number) {
    const int32_t place = P::of(r);
    if (!pastcountedto) {
      if (place != number) return wrong(number, r, " is");
      pastcountedto = r == file.counts.countedto;
      continue;
    }
    if (r == file.counts.countedfrom) pastcountedfrom = true;
    if (!pastcountedfrom && place != P::kUnknown) return wrong(number, r, " between the counted runs is");
    if (pastcountedfrom && place != number - lines - 2) return wrong(number, r, " is");
  }
  if (!pastcountedto) return "the run counted from Top-of-File does not end in the file";
  if (!pastcountedfrom) return "the run counted from End-of-File does not start after the other";
  return {};
}

}  // namespace ostrel
