/*
 * Adds a blank line below the cursor's line and saves it as the pending marker. All refusals come
 * before the file is touched. A refusal for a pending command leaves the remembered cursor line in
 * place; the later ones have already used it up.
 */
#include "edit/sicommand.h"

#include <string>

#include "core/editor.h"
#include "core/returncodes.h"
#include "edit/blanklines.h"
#include "prefix/savedpending.h"
#include "store/readonly.h"
#include "screen/cursorrequest.h"
#include "store/fileblock.h"
#include "store/linerecord.h"

namespace ostrel {

namespace {

constexpr int kNoLineUnderCursor = 3;
constexpr int kAlreadyPending = 4;
constexpr int kAddFailed = 104;
constexpr int16_t kStructuredPriority = 70;

// The column (from 1) of the line's first non-blank character; 1 for a blank line.
int16_t indentation(const LineRecord* line) {
  const std::string_view text = line->text();
  const auto first = text.find_first_not_of(' ');
  // The index counts from 0, the column from 1: three leading blanks give index 3, column 4.
  return first == std::string_view::npos ? 1 : static_cast<int16_t>(first + 1);
}

}  // namespace

int sicommand(Editor&, std::string_view, int&, FileBlock*& current, Message& message) {
  FileBlock& file = *current;
  if (haspendingprefix(file)) {
    message = "More than one pending prefix command";
    return kAlreadyPending;
  }
  LineRecord* line = cursorline(file);
  // The line under the cursor serves once.
  forgetcursorline(file);
  if (line == nullptr) {
    message = "Cursor not in a valid field";
    return kNoLineUnderCursor;
  }
  if (refusereadonly(file, message)) return rc::kReadOnly;
  // No line may follow End-of-File, so the new one goes before it.
  LineRecord* reference = line == file.endoffile ? file.endoffile->previous : line;
  const int16_t column = indentation(reference);
  LineRecord* added = nullptr;
  if (addblanklines(file, reference, 1, added) == 0) {
    message = "Unable to add line to file";
    return kAddFailed;
  }
  requestcursor(file, added, column, kStructuredPriority);
  file.countchange();
  // Saved only once the line exists, so a failed add leaves no marker pending.
  savemarker(file, added);
  return rc::kOk;
}

}  // namespace ostrel
