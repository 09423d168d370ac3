#include "macro/scriptedrexx.h"

#include <utility>

namespace ostrel {

void ScriptedRexx::script(const std::string& path, std::vector<std::string> commands, int returns) {
  programs_[path] = Program{std::move(commands), returns};
}

bool ScriptedRexx::registerenvironment(std::string_view environment) {
  if (failingregistrations > 0) {
    --failingregistrations;
    return false;
  }
  registered.emplace_back(environment);
  return true;
}

RexxOutcome ScriptedRexx::run(const std::string& path, std::string_view argument, std::string_view,
                              RexxHost& host) {
  arguments.emplace_back(argument);
  const auto found = programs_.find(path);
  // Regina's status for a program it cannot find.
  if (found == programs_.end()) return {-3, 0};
  running_ = true;
  for (const std::string& line : found->second.commands) {
    if (line.rfind("say ", 0) == 0) {
      host.say(std::string_view(line).substr(4));
    } else {
      returncodes.push_back(host.command(line));
    }
  }
  running_ = false;
  return {0, found->second.returns};
}

int ScriptedRexx::store(std::string_view name, std::string_view value) {
  // The variable pool answers "not available" outside a running program.
  constexpr int kNotAvailable = 144;
  if (!running_) return kNotAvailable;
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
