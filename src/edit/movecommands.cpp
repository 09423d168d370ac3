#include "edit/movecommands.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/counts.h"
#include "core/returncodes.h"
#include "targets/targets.h"
#include "core/words.h"
#include "devices/messages.h"
#include "core/editor.h"
#include "store/fileblock.h"
#include "store/linerecord.h"

namespace ostrel {

namespace {

constexpr std::string_view kTopOfFile = "Top of File";
constexpr std::string_view kEndOfFile = "End of File";
constexpr std::string_view kWrapped = "Wrapped ...";

bool isempty(const FileBlock& file) { return file.topoffile->next == file.endoffile; }

// Changes only a to z, so the bytes of non-ASCII characters pass through unaltered.
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// True when the target at the position is a string (the only kind of target
// a second try from the other end of the file can find); the grammar is the
// one gettarget reads.
bool isstringtarget(std::string_view text, int position) {
  clampposition(text, position);
  skipblanks(text, position);
  const auto at = [&] { return static_cast<std::size_t>(position) < text.size(); };
  if (at() && (text[position] == '+' || text[position] == '-')) ++position;
  skipblanks(text, position);
  if (!at()) return false;
  const char c = text[position];
  // The first character after an optional sign decides: "-/abc/" is a string, while "-5", ":10",
  // ".name" and "*" are not.
  return c != ':' && c != '.' && c != '*' && !isdigit(c);
}

enum class Toward { Top, End };

// UP n and DOWN n walk the same way toward opposite ends of the file: at most
// n lines, stopping on the end's line; an empty file goes straight to it.
int movecount(std::string_view text, int& position, FileBlock& file, Toward toward, Message& message) {
  int32_t count = 1;
  if (const int code = getlcount(count, text, position, message); code != rc::kOk) return code;
  const bool down = toward == Toward::End;
  LineRecord* const end = down ? file.endoffile : file.topoffile;
  LineRecord* line = isempty(file) ? end : file.currentline;
  for (; count > 0 && line != end; --count) line = down ? line->next : line->previous;
  file.currentline = line;
  return rc::kOk;
}

}  // namespace

int topcommand(Editor& editor, std::string_view, int&, FileBlock*& current, Message&) {
  current->currentline = current->topoffile;
  postinfo(editor, kTopOfFile);
  return rc::kLimit;
}

int bottomcommand(Editor& editor, std::string_view, int&, FileBlock*& current, Message&) {
  FileBlock& file = *current;
  // Without lines, the record before End-of-File would be Top-of-File, hence the separate case.
  file.currentline = isempty(file) ? file.endoffile : file.endoffile->previous;
  postinfo(editor, kEndOfFile);
  return rc::kOk;
}

int upcommand(Editor&, std::string_view text, int& position, FileBlock*& current,
              Message& message) {
  return movecount(text, position, *current, Toward::Top, message);
}

// Only DOWN tells that it reached its end.
int downcommand(Editor&, std::string_view text, int& position, FileBlock*& current,
                Message& message) {
  FileBlock& file = *current;
  if (const int code = movecount(text, position, file, Toward::End, message); code != rc::kOk) return code;
  return file.currentline == file.endoffile ? rc::kLimit : rc::kOk;
}

int locatecommand(Editor& editor, std::string_view text, int& position, FileBlock*& current,
                  Message& message) {
  FileBlock& file = *current;
  // gettarget moves position on, so the start is kept for a second reading of the same target.
  const int targetstart = position;
  LineRecord* result = nullptr;
  int code = gettarget(text, position, file, file.currentline, result, true, message);

  // The record left in result tells which way the failed search ran: End-of-File means forward,
  // Top-of-File means backward.
  if (code == rc::kNotFound && file.wrap && isstringtarget(text, targetstart) &&
      (result == file.endoffile || result == file.topoffile)) {
    // The search ran to one end: start again from the other, so that the
    // retry covers the whole file.
    LineRecord* start = result == file.endoffile ? file.topoffile : file.endoffile;
    position = targetstart;
    // The first try's message must not remain when the second one succeeds.
    message.clear();
    code = gettarget(text, position, file, start, result, true, message);
    postinfo(editor, kWrapped);
  }
  if (code != rc::kOk) return code;

  // A target that is already current causes no move, so "End of File" is not announced again.
  if (result != nullptr && result != file.currentline) {
    file.currentline = result;
    if (result == file.endoffile) postinfo(editor, kEndOfFile);
  }
  return rc::kOk;
}

bool findmatches(std::string_view line, std::string_view operand, int column, bool ignorecase) {
  const std::size_t length = line.size();
  // The line must be at least as long as the whole operand, blanks included: "ab " does not match
  // the line "ab".
  if (length < operand.size() || column < 1 || static_cast<std::size_t>(column) > length) {
    return false;
  }
  std::size_t at = static_cast<std::size_t>(column - 1);
  for (std::size_t i = 0; i < operand.size() && at < length; ++i, ++at) {
    // With ignorecase, "A_C" matches "a c" but not "abc", while "A C" matches both.
    const char wanted = operand[i];
    const char have = ignorecase ? upper(line[at]) : line[at];
    if (wanted == ' ') continue;
    if (wanted == '_') {
      if (have != ' ') return false;
    } else if (wanted != have) {
      return false;
    }
  }
  return true;
}

// Uses the byte comparison where bytes and columns agree; otherwise it steps through operand and
// line together, pairing their characters by screen column.
bool findmatches(std::string_view line, std::string_view operand, int column, bool ignorecase, Encoding encoding) {
  // Where the line's bytes up to the operand's end, and the one after (a
  // combining mark there would belong to the last), are ASCII, bytes are
  // columns.
  const std::size_t reach = std::min(line.size(), static_cast<std::size_t>(std::max(column - 1, 0)) + operand.size() + 1);
  if (encoding == Encoding::Bytes || (isascii(operand) && isascii(line.substr(0, reach)))) {
    return findmatches(line, operand, column, ignorecase);
  }
  const int width = textwidth(line, encoding);
  if (width < textwidth(operand, encoding) || column < 1 || column > width) return false;
  std::size_t at = 0;
  int linecolumn = 0;
  // Both linecolumn and wanted count columns from 0, while at is a byte offset; linecolumn is the
  // column where the character at that offset starts.
  int wanted = column - 1;
  for (std::size_t used = 0; used < operand.size();) {
    const TextChar piece = charat(operand, used, encoding);
    const std::string_view want = operand.substr(piece.start, piece.length);
    used = piece.end();
    // The line's character on the operand character's column.
    TextChar have{};
    while (at < line.size()) {
      have = charat(line, at, encoding);
      // Stops on the character that covers the wanted column. If a wide character fills columns 0
      // and 1, wanted 1 stops on it with linecolumn 0, and wanted 2 goes on to the next character.
      if (linecolumn + have.width > wanted) break;
      linecolumn += have.width;
      at = have.end();
    }
    if (at >= line.size()) break;
    if (want != " ") {
      std::string got(line.substr(have.start, have.length));
      if (ignorecase) upcase(got);
      if (linecolumn != wanted) got.clear();  // the right half of a wide character
      if (want == "_" ? got != " " : got != want) return false;
    }
    // A blank passes one column, so it takes two blanks to step over a wide character.
    wanted += want == " " ? 1 : piece.width;
  }
  return true;
}

int findcommand(Editor& editor, std::string_view text, int& position, FileBlock*& current,
                Message& message) {
  FileBlock& file = *current;
  clampposition(text, position);
  // Exactly one blank separates the word from the text: further blanks and
  // trailing blanks are part of what is looked for.
  if (static_cast<std::size_t>(position) < text.size() && text[position] == ' ') ++position;
  std::string operand(text.substr(static_cast<std::size_t>(position)));
  position = static_cast<int>(text.size());
  if (operand.empty()) {
    message = "Missing operand";
    return rc::kInvalid;
  }
  const bool ignorecase = file.caseignore;
  // findmatches folds only the line, so the operand has to be upper-cased before the search.
  if (ignorecase) upcase(operand);
  const int column = file.tabcount > 0 ? file.tabstops[0] : 1;

  auto search = [&](LineRecord* from, LineRecord* stop) -> LineRecord* {
    // The from record is tested, the stop record is not.
    for (LineRecord* line = from; line != nullptr && line != stop; line = line->next) {
      if (findmatches(line->text(), operand, column, ignorecase, file.encoding)) return line;
    }
    return nullptr;
  };

  LineRecord* found = nullptr;
  // Starting below the current line lets a repeated FIND go on to the next match instead of
  // finding the same line again.
  if (file.currentline != file.endoffile) found = search(file.currentline->next, file.endoffile);
  if (found == nullptr && file.wrap) {
    // The second pass ends before the current line, so a match on that line alone gives "Not
    // found". The notice appears whether or not this pass finds anything.
    found = search(file.topoffile, file.currentline);
    postinfo(editor, kWrapped);
  }
  if (found == nullptr) {
    message = "Not found";
    return rc::kNotFound;
  }
  file.currentline = found;
  return rc::kOk;
}

}  // namespace ostrel
