// Regina traces every command that ends with the error flag, even when the
// program asked for no tracing: the clause ("     3 *-* 'LOCATE /x/'") and
// "       +++ RC=1 +++" come through the input/output exit after the
// command. A macro whose LOCATE found nothing would give the screen away for
// that. The filter drops those two lines after a failing command, and shows
// the command's own return code where the program traces on purpose (the
// interpreter shows the error flag, 1, instead).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ostrel {

class TraceFilter {
 public:
  // A command of the program's ended; failed is the error flag it gave.
  void commanddone(int returncode, bool failed);
  // Any other call of the exit (a SAY, a read) ends what a command left.
  void otheroutput() { state_ = State::Idle; }
  // A trace line: the line to show, or nothing when it is dropped.
  std::optional<std::string> traceline(std::string_view line);

 private:
  enum class State { Idle, Failed, ClauseDropped };
  State state_ = State::Idle;
  int returncode_ = 0;
};

}  // namespace ostrel
