#include "macro/rexxmacro.h"

#include <filesystem>
#include <optional>
#include <string>

#include "command/dispatcher.h"
#include "core/editor.h"
#include "core/returncodes.h"
#include "devices/messagedevices.h"
#include "devices/messages.h"
#include "macro/rexxport.h"

namespace ostrel {

namespace {

constexpr std::string_view kUnregistered = "Unable to register REXX subcommand processor";

// The editor's side of one running program.
class EditorHost : public RexxHost {
 public:
  EditorHost(Editor& editor, FileBlock*& current) : editor_(editor), current_(current) {}

  int command(std::string_view text) override {
    std::string line(text);
    return docommand(editor_, current_, line, Origin::Rexx);
  }
  void say(std::string_view line) override { consoleout(line); }
  void trace(std::string_view line) override { consoleout(line); }
  std::optional<std::string> pull() override { return std::nullopt; }

 private:
  void consoleout(std::string_view line) {
    takeconsole(editor_);
    std::string text(line);
    text.push_back('\n');
    consolewrite(editor_, text);
    consoleline(editor_);
  }

  Editor& editor_;
  FileBlock*& current_;
};

}  // namespace

int runrexx(Editor& editor, const std::string& path, std::string_view text, int position, FileBlock*& current,
            Message& message) {
  RexxPort* rexx = editor.macro.rexx;
  if (rexx != nullptr && !editor.macro.rexxregistered) {
    editor.macro.rexxregistered = rexx->registerenvironment(editor.settings.rexxenvironment);
  }
  if (rexx == nullptr || !editor.macro.rexxregistered) {
    message = kUnregistered;
    return rc::kNoFile;
  }
  const std::string_view argument =
      static_cast<std::size_t>(position) < text.size() ? text.substr(static_cast<std::size_t>(position)) : "";
  // The interpreter is given the full path: Regina looks for a bare name
  // elsewhere than where the editor found it (never in the current
  // directory when the user is root).
  std::error_code failed;
  const std::filesystem::path full = std::filesystem::absolute(path, failed);
  EditorHost host(editor, current);
  const RexxOutcome outcome =
      rexx->run(failed ? path : full.string(), argument, editor.settings.rexxenvironment, host);
  return outcome.returncode;
}

}  // namespace ostrel
