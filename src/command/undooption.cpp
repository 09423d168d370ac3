/*
 * Sets, shows and extracts the undo limits, which are held once in editor.undo and apply to every
 * file in the ring. setundo checks all its operands, stores the new values and then has applyundo
 * bring each file's journal into line. The two reporting functions combine these limits with what
 * one file's journal holds now.
 */
#include "command/undooption.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "command/extract.h"
#include "command/setoperands.h"
#include "core/counts.h"
#include "core/editor.h"
#include "core/returncodes.h"
#include "core/words.h"
#include "devices/messages.h"
#include "store/fileblock.h"
#include "store/journal.h"

namespace ostrel {

namespace {

// Every file begins its journal afresh (undo switched on), drops it (off) or
// keeps within the new limits.
void applyundo(Editor& editor, bool wason) {
  // Reads the new switch from editor.undo, so the caller must store it first; wason carries the
  // old one. A file that has no journal gets one even when undo was on already.
  for (FileBlock* file = editor.ringhead.get(); file != nullptr; file = file->nextfile.get()) {
    if (!editor.undo.on) {
      stopjournal(*file);
    } else if (!wason || !file->journal) {
      startjournal(*file);
    } else {
      trimjournal(*file);
    }
  }
}

std::string mebibytes(std::size_t bytes) {
  // Adding half a unit before the shift rounds to the nearest tenth: 100000 bytes give (1000000 +
  // 524288) >> 20 = 1, shown as "0.1".
  const std::size_t tenths = (bytes * 10 + (std::size_t{1} << 19)) >> 20;
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

}  // namespace

int setundo(Editor& editor, std::string_view text, int& position, FileBlock*&, Message& message) {
  UndoState& undo = editor.undo;
  const bool wason = undo.on;
  const int start = position;
  const std::string word = nextword(text, position);
  if (word == "OFF" || word == "ON") {
    if (!onlyblanksleft(text, position)) {
      message = "Invalid operand: " + nextword(text, position);
      return rc::kInvalid;
    }
    undo.on = word == "ON";
    applyundo(editor, wason);
    return rc::kOk;
  }
  if (word.empty()) {
    message = "No UNDO value supplied";
    return rc::kInvalid;
  }
  // The word was neither ON nor OFF, so it is read again as a number.
  position = start;
  int32_t steps = 0;
  if (const int code = getlcount(steps, text, position, message); code != rc::kOk) return code;
  // Without a second number the present budget stays.
  int32_t budget = undo.budgetmib;
  if (!onlyblanksleft(text, position)) {
    if (const int code = getlcount(budget, text, position, message); code != rc::kOk) return code;
  }
  if (!onlyblanksleft(text, position)) {
    message = "Invalid operand: " + nextword(text, position);
    return rc::kInvalid;
  }
  // Tested before anything is stored, so a refused command leaves the old limits in force.
  if (steps <= 0 || budget <= 0) {
    message = "UNDO values must be greater than zero";
    return rc::kInvalid;
  }
  // Giving a number also switches undo on, even after OFF.
  undo.on = true;
  undo.steps = steps;
  undo.budgetmib = budget;
  applyundo(editor, wason);
  return rc::kOk;
}

int showundo(Editor& editor, std::string_view, int&, FileBlock*& current, Message&) {
  const UndoState& undo = editor.undo;
  if (!undo.on) {
    postinfo(editor, "Undo Off");
    return rc::kOk;
  }
  std::string answer = "Undo " + std::to_string(undo.steps) + " steps, " + std::to_string(undo.budgetmib) +
                       " MiB; kept: " + std::to_string(journalsteps(*current)) + " steps, " +
                       std::to_string(journalredosteps(*current)) + " to redo, " +
                       mebibytes(journalbytes(*current)) + " MiB";
  postinfo(editor, answer);
  return rc::kOk;
}

int extractundo(Editor& editor, FileBlock& file, std::string_view, int&, VariableStore& variables) {
  const UndoState& undo = editor.undo;
  // The values are reported even when undo is off, with OFF in place of the step limit. The size
  // is in bytes, not in MiB as in showundo.
  putstem(variables, "UNDO",
          {undo.on ? std::to_string(undo.steps) : std::string("OFF"), std::to_string(undo.budgetmib),
           std::to_string(journalsteps(file)), std::to_string(journalredosteps(file)),
           std::to_string(journalbytes(file))});
  return rc::kOk;
}

}  // namespace ostrel
