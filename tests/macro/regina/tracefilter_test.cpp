// The trace lines Regina writes after a failing command, as the exit sees
// them under each TRACE setting.
#include "macro/regina/tracefilter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ostrel {
namespace {

// A step: a command ending (its return code), a SAY, or a trace line.
struct Step {
  enum Kind { Command, Say, Trace } kind;
  std::string line;
  int returncode = 0;
};

// Plays the steps through one filter and collects what it lets through. The text it returns is
// kept, not the step's own, because the filter may rewrite a line.
std::vector<std::string> shown(const std::vector<Step>& steps) {
  TraceFilter filter;
  std::vector<std::string> lines;
  for (const Step& step : steps) {
    if (step.kind == Step::Command) {
      // The second argument says whether the command failed: codes 0 and 1 both count as success.
      filter.commanddone(step.returncode, step.returncode != 0 && step.returncode != 1);
    } else if (step.kind == Step::Say) {
      filter.otheroutput();
    } else if (const auto line = filter.traceline(step.line)) {
      lines.push_back(*line);
    }
  }
  return lines;
}

TEST(TraceFilter, DropsOnlyWhatAFailingCommandBroughtWithIt) {
  const Step failed{Step::Command, "", 2};
  const Step fine{Step::Command, "", 1};
  const Step clause{Step::Trace, "     3 *-* 'LOCATE /x/'"};
  // Regina's flag says 1 whatever the editor's code was; the filter puts in the code of the last
  // command, here 2.
  const Step flag{Step::Trace, "       +++ RC=1 +++"};
  const Step error{Step::Trace, "Error 41 running \"/m/x.mac\", line 4: Bad arithmetic conversion"};
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> lines;
  };
  // The first trace line after a failure decides. A clause is dropped together with a flag right
  // behind it, a flag on its own is rewritten, and other text passes. Once something else comes in
  // between, a later flag passes as Regina wrote it.
  const std::vector<Case> cases = {
      {"TRACE N: both lines go", {failed, clause, flag, fine}, {}},
      {"TRACE E: the flag shows the return code", {failed, flag}, {"       +++ RC(2) +++"}},
      {"TRACE C: the clause comes first and stays", {clause, failed, flag}, {clause.line, "       +++ RC(2) +++"}},
      {"a successful command arms nothing", {fine, clause, flag}, {clause.line, flag.line}},
      {"a SAY in between disarms", {failed, {Step::Say, ""}, clause, flag}, {clause.line, flag.line}},
      {"an error text after a failure stays", {failed, error}, {error.line}},
      {"only the one line after the clause goes", {failed, clause, error, flag}, {error.line, flag.line}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(shown(c.steps), c.lines);
  }
}

}  // namespace
}  // namespace ostrel
