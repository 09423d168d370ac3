/*
 * Reruns the last command of the history through docommand, one line at a time, setting
 * currentline before each run. The target operand is read twice: from the current line to find the
 * direction, then from the first line to be worked to find the line number where the loop stops.
 * Change counters and the autosave interval are saved before the loop and settled after it if the
 * same file is still current.
 */
#include "command/repeat.h"

#include <algorithm>

#include "command/dispatcher.h"
#include "command/history.h"
#include "core/returncodes.h"
#include "targets/targets.h"
#include "core/editor.h"
#include "store/fileblock.h"
#include "store/linenumbers.h"
#include "store/linerecord.h"

namespace ostrel {

int repeatcommand(Editor& editor, std::string_view text, int& position, FileBlock*& current,
                  Message& message) {
  FileBlock& file = *current;
  if (editor.command.origin == Origin::Typed) dropcmd(file);
  const std::string command = lastcmd(file);
  if (command.empty() || file.size() == 0) return rc::kOk;

  LineRecord* start = file.currentline;
  if (start == file.topoffile) start = file.topoffile->next;
  if (start == file.endoffile) start = file.endoffile->previous;

  const int operand = position;
  LineRecord* target = nullptr;
  if (const int result = gettarget(text, position, file, start, target, true, message); result != rc::kOk) {
    return result;
  }
  // A target on the start line itself counts as downward.
  const bool downward = linenumber(file, target) >= linenumber(file, start);
  LineRecord* working = downward ? start->next : start->previous;
  position = operand;
  const int result = gettarget(text, position, file, working, target, true, message);
  const int32_t endmark = linenumber(file, target);

  const int16_t interval = file.autosaveinterval;
  const int16_t sinceautosave = file.changessinceautosave;
  const int16_t sincesave = file.changessincesave;
  file.autosaveinterval = kAutosaveOff;

  int last = rc::kOk;
  while (!rc::iserror(last)) {
    if (linenumber(file, working) == endmark || issentinel(file, working)) break;
    file.currentline = working;
    const int32_t number = linenumber(file, working);
    // Each round hands docommand a fresh copy, so command keeps its text for the next one.
    std::string again = command;
    last = docommand(editor, current, again, Origin::Repeat);
    // Once current points elsewhere, file is not touched again, here or after the loop, as it may
    // be gone.
    if (current != &file) break;
    LineRecord* reached = file.currentline;
    if (issentinel(file, reached)) break;
    const int32_t reachednumber = linenumber(file, reached);
    // The next line follows the one the command left current, not the one it started on. Going
    // down from 11 to an endmark of 14, a command that ends on 12 is next run on 13; one that ends
    // on 10 or 14 stops the loop.
    if (downward && number <= reachednumber && reachednumber < endmark) {
      working = reached->next;
    } else if (!downward && endmark < reachednumber && reachednumber <= number) {
      working = reached->previous;
    } else {
      break;
    }
  }

  if (current == &file) {
    file.autosaveinterval = interval;
    // However many changes the runs made, the counters rise by one: 7 before and 12 after gives 8.
    if (file.changessinceautosave > sinceautosave) {
      // The dispatcher brings counters past their limit back into range.
      file.changessinceautosave = static_cast<int16_t>(std::min(sinceautosave + 1, 32766));
      file.changessincesave = static_cast<int16_t>(std::min(sincesave + 1, 32766));
    }
  }
  return result;
}

}  // namespace ostrel
