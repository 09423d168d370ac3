#include "store/turnlog.h"

#include <unistd.h>

#include <memory>

#include "store/fileblock.h"
#include "store/journal.h"
#include "store/linenumbers.h"
#include "store/linerecord.h"

namespace ostrel {

namespace {

// The log to write into, or nullptr. While UNDO or REDO moves records the line numbers are
// not kept up: the turn is then told whole.
TurnLog* logof(FileBlock& file) {
  TurnLog* log = file.turnlog.get();
  if (log == nullptr || log->paused) return nullptr;
  if (file.journal && file.journal->replaying) {
    log->whole = true;
    return nullptr;
  }
  if (log->whole) return nullptr;  // the text at the end tells it all
  return log;
}

// Adds one line to the op the last one is, when it runs on from it; else a new op.
void addop(TurnLog& log, TurnOp::Kind kind, int32_t at, uint32_t count) {
  if (!log.ops.empty()) {
    TurnOp& last = log.ops.back();
    const bool runs = last.kind == kind &&
                      ((kind == TurnOp::Delete && last.at == at) ||
                       (kind != TurnOp::Delete && last.at + static_cast<int64_t>(last.count) == at));
    if (runs) {
      last.count += count;
      return;
    }
  }
  log.ops.push_back({kind, at, count});
}

// The lines go on to the journal once they are many.
void spillifmany(TurnLog& log) {
  if (log.lines.size() >= TurnLog::kSpillBytes && log.sink) log.sink->spill(log);
}

}  // namespace

TurnLog::~TurnLog() {
  if (handle >= 0) ::close(handle);
}

void TurnLog::clear() {
  ops.clear();
  lines.clear();
  spilled = 0;
  whole = false;
}

void startturnlog(FileBlock& file) { file.turnlog = std::make_unique<TurnLog>(); }

void putvarint(std::string& out, uint64_t value) {
  while (value >= 0x80) {
    out.push_back(static_cast<char>((value & 0x7f) | 0x80));
    value >>= 7;
  }
  out.push_back(static_cast<char>(value));
}

void encodeline(std::string& out, const LineRecord* record) {
  const std::string_view text = record->text();
  const unsigned form = record->linebreak | (record->continues << 3) | (record->tabindent << 4) |
                        (record->hasraw << 5);
  putvarint(out, (static_cast<uint64_t>(text.size()) << 1) | (form != 0 ? 1 : 0));
  if (form != 0) out.push_back(static_cast<char>(form));
  out.append(text);
  if (record->hasraw) {
    const std::string_view raw = record->raw();
    putvarint(out, raw.size());
    out.append(raw);
  }
}

void turnadded(FileBlock& file, const LineRecord* record) {
  TurnLog* log = logof(file);
  if (log == nullptr) return;
  addop(*log, TurnOp::Insert, linenumber(file, record), 1);
  encodeline(log->lines, record);
  spillifmany(*log);
}

void turnreplaced(FileBlock& file, const LineRecord* record) {
  TurnLog* log = logof(file);
  if (log == nullptr) return;
  addop(*log, TurnOp::Replace, linenumber(file, record), 1);
  encodeline(log->lines, record);
  spillifmany(*log);
}

void turndeleted(FileBlock& file, int32_t at, int32_t count) {
  TurnLog* log = logof(file);
  if (log == nullptr || count <= 0) return;
  addop(*log, TurnOp::Delete, at, static_cast<uint32_t>(count));
}

void turnreordered(FileBlock& file, const LineRecord* before, std::span<LineRecord* const> order) {
  TurnLog* log = logof(file);
  if (log == nullptr || order.empty()) return;
  const int32_t first = linenumber(file, before) + 1;
  for (std::size_t i = 0; i < order.size(); ++i) {
    addop(*log, TurnOp::Replace, first + static_cast<int32_t>(i), 1);
    encodeline(log->lines, order[i]);
    spillifmany(*log);
  }
}

void turnwhole(FileBlock& file) {
  TurnLog* log = file.turnlog.get();
  if (log == nullptr || log->paused) return;
  log->whole = true;
  log->ops.clear();
  log->lines.clear();
  log->spilled = 0;
}

}  // namespace ostrel
