#include "macro/rexxmacro.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>

#include "core/editor.h"
#include "core/returncodes.h"
#include "devices/displayport.h"
#include "devices/messagedevices.h"
#include "devices/messages.h"
#include "macro/macroconsole.h"
#include "macro/rexxcommand.h"
#include "macro/rexxport.h"

namespace ostrel {

namespace {

constexpr std::string_view kUnregistered = "Unable to register REXX subcommand processor";

// The longest line PULL reads from the terminal.
constexpr std::size_t kPullMax = 247;

// The rows that messages can use below the top of the message area: every
// logical screen's command row among them stays free.
std::size_t messagerows(const Editor& editor) {
  const int rows = messagelastrow(editor) - editor.messages.lowestmessagerow + 1 -
                   static_cast<int>(editor.screens.size());
  return static_cast<std::size_t>(std::max(rows, 1));
}

// A byte that continues a UTF-8 character takes no column of its own.
bool continuationbyte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The editor's side of one running program: its commands run on the macro's
// file (the reference follows EDIT and QUIT), and what it says, traces and
// reads goes through the console, which gives the screen to line output at
// the first line and pages it with PAUSE ON.
class EditorHost : public RexxHost {
 public:
  EditorHost(Editor& editor, FileBlock*& current) : editor_(editor), current_(current) {}

  int command(std::string_view text) override {
    // As for each line of a plain macro: a SET MSGMODE of the macro's own
    // counts from its next command.
    editor_.settings.consolemode = editor_.settings.msgimmediate;
    return rexxsubcommand(editor_, current_, text);
  }
  void say(std::string_view line) override { consoleout(line); }
  void trace(std::string_view line) override { consoleout(line); }

  // The last console lines the program wrote, as many as the message rows
  // hold, oldest first.
  const std::deque<std::string>& lastlines() const { return lastlines_; }
  std::optional<std::string> pull() override {
    takeconsole(editor_);
    std::optional<std::string> line = consoleread(editor_, kPullMax);
    consoleline(editor_);
    return line;
  }

 private:
  // A line longer than the screen is broken one column short of its edge;
  // every line end counts towards the page.
  void consoleout(std::string_view text) {
    takeconsole(editor_);
    const int width = messagecolumns(editor_);
    std::string pending;
    auto lineend = [this, &pending] {
      keep(pending);
      pending.push_back('\n');
      consolewrite(editor_, pending);
      pending.clear();
      consoleline(editor_);
      column_ = 0;
    };
    for (char c : text) {
      if (c == '\n') {
        lineend();
        continue;
      }
      pending.push_back(c);
      if (c == '\a' || c == '\r' || continuationbyte(c)) continue;
      if (++column_ >= width - 1) {
        takeconsole(editor_);
        lineend();
      }
    }
    takeconsole(editor_);
    lineend();
  }

  // Remembers a console line without its alarms and carriage returns.
  void keep(const std::string& line) {
    std::string kept;
    for (char c : line) {
      if (c != '\a' && c != '\r') kept.push_back(c);
    }
    lastlines_.push_back(std::move(kept));
    while (lastlines_.size() > messagerows(editor_)) lastlines_.pop_front();
  }

  Editor& editor_;
  FileBlock*& current_;
  int column_ = 0;
  std::deque<std::string> lastlines_;
};

// Ctrl+C stops the program for as long as it runs (the interpreter's layer
// turns the signal into its halt condition).
class InterruptKey {
 public:
  explicit InterruptKey(DisplayPort* port) : port_(port) {
    if (port_ != nullptr) port_->interruptkey(true);
  }
  ~InterruptKey() {
    if (port_ != nullptr) port_->interruptkey(false);
  }
  InterruptKey(const InterruptKey&) = delete;
  InterruptKey& operator=(const InterruptKey&) = delete;

 private:
  DisplayPort* port_;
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

  editor.settings.consolemode = editor.settings.msgimmediate;
  EditorHost host(editor, current);
  RexxOutcome outcome;
  {
    const InterruptKey interruptible(editor.devices.port);
    outcome = rexx->run(failed ? path : full.string(), argument, editor.settings.rexxenvironment, host);
  }
  // What the program wrote stays until a key is pressed with PAUSE ON; the
  // interpreter's own error text (a syntax error, a halt) always does.
  const bool interpreterfailed = outcome.status != 0;
  const bool pause = editor.messages.consoletaken && (editor.settings.pause || interpreterfailed);
  const bool wrote = editor.messages.consoletaken;
  endmacroconsole(editor, pause);
  // Without the pause the screen comes back at once: the last lines the
  // program wrote are shown on the message rows, as messages are, so that
  // what it said is seen.
  if (wrote && !pause) {
    for (const std::string& line : host.lastlines()) postinfo(editor, line);
  }
  return outcome.returncode;
}

}  // namespace ostrel
