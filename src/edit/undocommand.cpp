/*
 * Carries out UNDO and REDO with one shared loop, which differs between them only in the step
 * function and the message texts. The loop reads the optional count, refuses leftover operands and
 * read-only files, then takes steps until the count is reached or a step fails. What the steps
 * report is gathered in an Outcome and posted as one line.
 */
#include "edit/undocommand.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/counts.h"
#include "core/editor.h"
#include "core/returncodes.h"
#include "core/words.h"
#include "devices/messages.h"
#include "store/fileblock.h"
#include "store/journal.h"
#include "store/readonly.h"

namespace ostrel {

namespace {

constexpr int kNothing = 4;    // "Nothing to undo", "Nothing to redo"

// 183220 as "183,220".
std::string grouped(std::size_t value) {
  std::string digits = std::to_string(value);
  // Commas go in from the right, so the offsets still to come stay valid: 1234567 becomes
  // 1234,567, then 1,234,567. Three digits or fewer get none.
  for (std::size_t at = digits.size(); at > 3;) {
    at -= 3;
    digits.insert(at, 1, ',');
  }
  return digits;
}

struct Outcome {
  int32_t steps = 0;
  std::size_t lines = 0;
  std::string label;  // the last step taken
};

using StepFn = int(FileBlock& file, int level, std::string& label, std::size_t& lines);

// Fits redostep to StepFn; the undo level is dropped because redo takes none.
int redoone(FileBlock& file, int, std::string& label, std::size_t& lines) { return redostep(file, label, lines); }

int repeatsteps(Editor& editor, std::string_view text, int& position, FileBlock& file, Message& message,
                StepFn* step, const char* done, const char* nothing) {
  int32_t count = 1;
  skipblanks(text, position);
  // Noted before the count is read, because a "*" asks for no particular number and so never earns
  // "(all there were)".
  const bool all = static_cast<std::size_t>(position) < text.size() && text[static_cast<std::size_t>(position)] == '*';
  if (const int code = getlcount(count, text, position, message); code != rc::kOk) return code;
  skipblanks(text, position);
  if (static_cast<std::size_t>(position) < text.size()) {
    message = "Invalid operand: ";
    message += text.substr(static_cast<std::size_t>(position));
    return rc::kInvalid;
  }
  if (refusereadonly(file, message)) return rc::kReadOnly;
  Outcome outcome;
  while (outcome.steps < count) {
    std::string label;
    std::size_t lines = 0;
    // Any failing code just ends the loop: steps already taken stand and are reported, and the
    // code itself is not passed on.
    if (step(file, editor.undo.level, label, lines) != rc::kOk) break;
    ++outcome.steps;
    outcome.lines += lines;
    outcome.label = std::move(label);
  }
  if (outcome.steps == 0) {
    message = nothing;
    return kNothing;
  }
  std::string answer = done;
  if (outcome.steps > 1) {
    answer += grouped(static_cast<std::size_t>(outcome.steps));
    answer += " steps";
    // With 5 asked for and 3 taken, the answer has "3 steps (all there were), the last " before
    // the label. The line total covers all 3 steps.
    if (outcome.steps < count && !all) answer += " (all there were)";
    answer += ", the last ";
  }
  answer += outcome.label;
  answer += ", ";
  answer += grouped(outcome.lines);
  answer += outcome.lines == 1 ? " line" : " lines";
  postinfo(editor, answer);
  return rc::kOk;
}

}  // namespace

int undocommand(Editor& editor, std::string_view text, int& position, FileBlock*& current, Message& message) {
  return repeatsteps(editor, text, position, *current, message, undostep, "Undone: ", "Nothing to undo");
}

int redocommand(Editor& editor, std::string_view text, int& position, FileBlock*& current, Message& message) {
  return repeatsteps(editor, text, position, *current, message, redoone, "Redone: ", "Nothing to redo");
}

}  // namespace ostrel
