#include "macro/regina/tracefilter.h"

namespace ostrel {

namespace {

// "       +++ RC=1 +++": where it starts, or npos.
std::size_t flagline(std::string_view line) {
  const std::size_t start = line.find_first_not_of(' ');
  if (start == std::string_view::npos || line.substr(start).rfind("+++ RC=", 0) != 0) return std::string_view::npos;
  return start;
}

}  // namespace

void TraceFilter::commanddone(int returncode, bool failed) {
  state_ = failed ? State::Failed : State::Idle;
  returncode_ = returncode;
}

std::optional<std::string> TraceFilter::traceline(std::string_view line) {
  const State state = state_;
  state_ = State::Idle;
  if (state == State::Failed && line.find(" *-* ") != std::string_view::npos) {
    // The clause traced only because the command failed; its flag line follows.
    state_ = State::ClauseDropped;
    return std::nullopt;
  }
  const std::size_t flag = flagline(line);
  if (state == State::ClauseDropped && flag != std::string_view::npos) return std::nullopt;
  if (state == State::Failed && flag != std::string_view::npos) {
    // Traced on purpose (TRACE E, C, R ...): the editor's return code.
    return std::string(line.substr(0, flag)) + "+++ RC(" + std::to_string(returncode_) + ") +++";
  }
  return std::string(line);
}

}  // namespace ostrel
