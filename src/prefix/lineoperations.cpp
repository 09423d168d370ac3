// The line and block operations: make current, delete, copy, move,
// replicate and add.
#include "prefix/lineoperations.h"

#include <string>

#include "files/autosave.h"
#include "screen/logicalscreen.h"
#include "store/fileblock.h"
#include "store/linestore.h"
#include "store/prefixstore.h"

namespace ostrel {

namespace {

constexpr int kCannotAdd = 4;
constexpr const char* kCannotAddText = "Unable to add line to file";

// Copies the lines from first to last (which follows it) one after the
// other after the position, and gives the first and the last new line (none
// when nothing could be added). The caller numbers the lines once. 0, or 4
// when a line could not be added (the lines added before stay).
int copylines(FileBlock& file, LineRecord* first, LineRecord* last, LineRecord* position, LineRecord*& firstnew,
              LineRecord*& lastnew, Message& message) {
  firstnew = nullptr;
  lastnew = nullptr;
  std::string text;
  for (LineRecord* line = first;; line = line->next) {
    assignstring(text, line);
    LineRecord* added = addline(file, position, text);
    if (added == nullptr) {
      message = kCannotAddText;
      return kCannotAdd;
    }
    if (firstnew == nullptr) firstnew = added;
    lastnew = position = added;
    if (line == last) return 0;
  }
}

// The delete of D and DD, and of a move's source lines.
bool deleterange(FileBlock& file, LineRecord* first, LineRecord* second, LineRecord*& after) {
  if (first == nullptr || second == nullptr || second == file.topoffile || first == file.endoffile) return false;
  LineRecord* stop = second == file.endoffile ? file.endoffile : second->next;
  deletelines(file, first, stop);
  after = stop;
  return true;
}

// The copy of C and CC, and of a move: true when lines were copied (or a
// copy failed part way, with the code in result).
bool copyrange(PrefixRun& run, int& result) {
  FileBlock& file = run.file;
  const PendingEntry& entry = run.entry;
  result = 0;
  LineRecord* first = entry.firstline;
  LineRecord* second = entry.secondline;
  LineRecord* destination = entry.destline;
  if (first == nullptr || second == nullptr || destination == nullptr) return false;
  if (second == file.topoffile || first == file.endoffile) return false;
  // F puts the copy after its line; P and B before it.
  LineRecord* position = destination;
  const bool before = entry.destletter == 'P' || entry.destletter == 'B' || destination == file.endoffile;
  if (before && destination != file.topoffile) position = destination->previous;
  if (first == file.topoffile) first = first->next;
  if (second == file.endoffile) second = second->previous;
  if (first == file.endoffile) return false;
  LineRecord* firstnew = nullptr;
  LineRecord* lastnew = nullptr;
  result = copylines(file, first, second, position, firstnew, lastnew, run.message);
  if (firstnew == nullptr) return false;
  run.cursorline = firstnew;
  countalteration(file);
  return true;
}

}  // namespace

int prefixcurrent(PrefixRun& run) {
  LineRecord* line = run.entry.firstline;
  if (line == nullptr) return 0;
  run.file.currentline = line;
  if (run.entry.screen != nullptr) run.entry.screen->view.currentline = line;
  run.cursorline = line;
  return 0;
}

int prefixdelete(PrefixRun& run) {
  LineRecord* after = nullptr;
  if (deleterange(run.file, run.entry.firstline, run.entry.secondline, after)) {
    run.cursorline = after;
    countalteration(run.file);
  }
  return 0;
}

int prefixcopy(PrefixRun& run) {
  int result = 0;
  copyrange(run, result);
  return result;
}

int prefixmove(PrefixRun& run) {
  int result = 0;
  if (!copyrange(run, result) || result != 0) return result;
  LineRecord* after = nullptr;
  if (deleterange(run.file, run.entry.firstline, run.entry.secondline, after)) countalteration(run.file);
  return 0;
}

int prefixreplicate(PrefixRun& run) {
  FileBlock& file = run.file;
  LineRecord* first = run.entry.firstline;
  LineRecord* second = run.entry.secondline;
  if (first == nullptr || second == nullptr) return 0;
  if (first == file.topoffile) first = first->next;
  if (second == file.endoffile) second = second->previous;
  if (first == file.endoffile || second == file.topoffile) return 0;
  // Each copy of the lines goes below the one before, so the lines copied
  // are always those that were there before the command.
  LineRecord* position = second;
  LineRecord* firstnew = nullptr;
  int result = 0;
  for (int32_t copy = 0; copy < run.entry.count && result == 0; ++copy) {
    LineRecord* added = nullptr;
    LineRecord* last = nullptr;
    result = copylines(file, first, second, position, added, last, run.message);
    if (added == nullptr) break;
    if (firstnew == nullptr) firstnew = added;
    position = last;
  }
  if (firstnew == nullptr) return result;
  run.cursorline = firstnew;
  countalteration(file);
  return result;
}

int prefixadd(PrefixRun& run) {
  FileBlock& file = run.file;
  LineRecord* anchor = run.entry.firstline;
  if (anchor == nullptr) return 0;
  if (anchor == file.endoffile) anchor = anchor->previous;
  LineRecord* position = anchor;
  LineRecord* firstnew = nullptr;
  int result = 0;
  for (int32_t added = 0; added < run.entry.count; ++added) {
    std::string blank;
    LineRecord* line = addline(file, position, blank);
    if (line == nullptr) {
      run.message = kCannotAddText;
      result = kCannotAdd;
      break;
    }
    if (firstnew == nullptr) firstnew = line;
    position = line;
  }
  if (firstnew == nullptr) return result;
  run.cursorline = firstnew;
  run.cursorcolumn = 1;
  countalteration(file);
  return result;
}

}  // namespace ostrel
