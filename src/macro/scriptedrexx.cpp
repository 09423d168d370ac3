/*
 * Plays prepared command lists to a RexxHost and records what came back. A path needs its script
 * call before run can find it. While run goes through the lines, a host command may call back into
 * store and fetch, which running_ opens for just that time. Variables and records are not cleared
 * between runs.
 */
#include "macro/scriptedrexx.h"

#include <utility>

namespace ostrel {

void ScriptedRexx::script(const std::string& path, std::vector<std::string> commands, int returns, int status) {
  programs_[path] = Program{std::move(commands), returns, status};
}

bool ScriptedRexx::registerenvironment(std::string_view environment) {
  // With 2 set, the first two calls fail and the third registers.
  if (failingregistrations > 0) {
    --failingregistrations;
    return false;
  }
  registered.emplace_back(environment);
  return true;
}

RexxOutcome ScriptedRexx::run(const std::string& path, std::string_view argument, std::string_view,
                              RexxHost& host) {
  // Recorded before the lookup, so a run of an unknown path leaves its argument too.
  arguments.emplace_back(argument);
  const auto found = programs_.find(path);
  // Regina's status for a program it cannot find.
  if (found == programs_.end()) return {-3, 0};
  running_ = true;
  for (const std::string& line : found->second.commands) {
    // The blank belongs to the match: "say hi" says "hi", while a bare "say" goes to the host as a
    // command.
    if (line.rfind("say ", 0) == 0) {
      host.say(std::string_view(line).substr(4));
    } else if (line.rfind("trace ", 0) == 0) {
      host.trace(std::string_view(line).substr(6));
    } else if (line == "pull") {
      pulled.push_back(host.pull().value_or("<end>"));
    } else {
      returncodes.push_back(host.command(line));
    }
  }
  running_ = false;
  return {found->second.status, found->second.returns};
}

int ScriptedRexx::store(std::string_view name, std::string_view value) {
  // The variable pool answers "not available" outside a running program.
  constexpr int kNotAvailable = 144;
  constexpr int kBadName = 8;
  if (!running_) return kNotAvailable;
  if (refusednames.count(std::string(name)) != 0) return kBadName;
  variables[std::string(name)] = std::string(value);
  storedorder.emplace_back(name);
  return 0;
}

std::optional<std::string> ScriptedRexx::fetch(std::string_view name) {
  const auto found = variables.find(std::string(name));
  if (!running_ || found == variables.end()) return std::nullopt;
  return found->second;
}

}  // namespace ostrel
