#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dispatchfixture.h"
#include "command/history.h"
#include "macro/macrocommand.h"
#include "macro/scriptedrexx.h"
#include "macro/trust.h"
#include "macrofiles.h"

namespace ostrel::testing {
namespace {

class MacroTest : public DispatchTest {
 protected:
  MacroTest() {
    installmacros(editor);
    MacroDirectory::trustin(editor);
  }
  MacroDirectory directory;
};

TEST_F(MacroTest, APlainMacroRunsEachLineAndPostsTheLinesThatFail) {
  // Blanks and tabs around a line do not matter. TRUNC 60 pulls the right zone in from beyond
  // column 60, hence the first message. SET FOO fails and is posted after its error, yet the macro
  // goes on: ZONE 1 50 still takes effect and the result is 0.
  directory.write("setup.mac", "SET TRUNC 60\n   SET HEX ON   \n\tSET WRAP ON\nSET FOO\nSET ZONE 1 50\n");
  EXPECT_EQ(run("MACRO setup"), 0);
  EXPECT_EQ(file().trunc, 60);
  EXPECT_TRUE(file().hex);
  EXPECT_TRUE(file().wrap);
  EXPECT_EQ(file().zoneright, 50);
  EXPECT_EQ(messages(), (std::vector<std::string>{"I:Zone(s) adjusted to truncation column",
                                                 "E:Unknown SET command", "I:SET FOO"}));
  EXPECT_EQ(line, "");
  EXPECT_EQ(editor.macro.depth, 0);
  EXPECT_FALSE(editor.settings.consolemode);
}

TEST_F(MacroTest, AnUnknownWordRunsTheMacroOfThatName) {
  directory.write("wide.mac", "SET TRUNC 72\n");
  // The words after the name are arguments and take no part in finding the file.
  EXPECT_EQ(run("wide with arguments"), 0);
  EXPECT_EQ(file().trunc, 72);
  // A name may hold a directory and may already end in .mac.
  directory.write("sub/deep.mac", "SET TRUNC 80\n");
  EXPECT_EQ(run("MACRO sub/deep.mac"), 0);
  EXPECT_EQ(file().trunc, 80);
}

TEST_F(MacroTest, MacroLinesAreNotStoredInTheHistory) {
  directory.write("quiet.mac", "CMSG from the macro\n");
  run("MACRO quiet");
  // The line typed by the user is the last entry, not the CMSG the macro ran.
  EXPECT_EQ(lastcmd(file()), "MACRO quiet");
}

TEST_F(MacroTest, MissingMacrosAndNames) {
  struct Case {
    const char* text;
    int result;
    const char* message;
  };
  // Only the name appears in the message, not the arguments. HELP comes back in small letters
  // because it is a synonym for MACRO help, so the macro looked for is "help".
  const Case cases[] = {
      {"MACRO", -1, "E:No macro name supplied"},
      {"   ", -1, "E:No macro name supplied"},
      {"MACRO nothere", -1, "E:Unknown command: nothere"},
      {"nothere too", -1, "E:Unknown command: nothere"},
      {"HELP", -1, "E:Unknown command: help"},
      {"MACRO /no/such/dir/m", -1, "E:Unknown command: /no/such/dir/m"},
      {"MACRO bad?name", -1, "E:Invalid character \"?\" in filename"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    clearmessages();
    EXPECT_EQ(run(c.text), c.result);
    EXPECT_EQ(messages(), std::vector<std::string>{c.message});
  }
}

TEST_F(MacroTest, CommandPrefixNeverRunsAMacro) {
  directory.write("xyz.mac", "SET TRUNC 33\n");
  // The macro exists, so only the prefix keeps it from running; the code is -3, where a failed
  // macro search gives -1.
  EXPECT_EQ(run("COMMAND XYZ"), -3);
  EXPECT_EQ(lastmessage(), "E:Unknown command: XYZ");
  EXPECT_EQ(file().trunc, 511);
}

TEST_F(MacroTest, ARexxMacroRunsThroughTheInterpreterPort) {
  directory.write("rexxy.mac", "/* a REXX program */\n'SET TRUNC 20'\n");
  // No interpreter is set yet, so the REXX macro ends with 6 before any of its commands runs.
  EXPECT_EQ(run("MACRO rexxy"), 6);
  EXPECT_EQ(messages(), std::vector<std::string>{"E:Unable to register REXX subcommand processor"});
  EXPECT_EQ(file().trunc, 511);

  // Registration is tried again at the next macro while it fails, and once
  // it succeeded it is not repeated.
  ScriptedRexx rexx;
  // The first registration fails and the second succeeds, so the three runs below give 6, 7 and 7,
  // with OSTREL registered once.
  rexx.failingregistrations = 1;
  editor.macro.rexx = &rexx;
  clearmessages();
  EXPECT_EQ(run("MACRO rexxy"), 6);
  rexx.script(directory.path() + "/rexxy.mac", {"SET TRUNC 20", "NOSUCH"}, 7);
  EXPECT_EQ(run("MACRO rexxy one two"), 7);
  EXPECT_EQ(run("MACRO rexxy"), 7);
  EXPECT_EQ(rexx.registered, std::vector<std::string>{"OSTREL"});
  // The arguments are handed over with the blank that separates them from the name.
  EXPECT_EQ(rexx.arguments, (std::vector<std::string>{" one two", ""}));
  // Two runs of two commands each. NOSUCH gives -3, as after the COMMAND prefix, so an unknown
  // word sent by a REXX program is not looked up as a macro.
  EXPECT_EQ(rexx.returncodes, (std::vector<int>{0, -3, 0, -3}));
  EXPECT_EQ(file().trunc, 20);
  // The program's commands are its own, not the user's: none is in the history.
  EXPECT_EQ(lastcmd(file()), "MACRO rexxy");

  // A single "/" is no REXX comment.
  directory.write("slash.mac", "/\nSET TRUNC 21\n");
  clearmessages();
  EXPECT_EQ(run("MACRO slash"), 0);
  EXPECT_EQ(file().trunc, 21);
}

// The first line decides: a REXX program runs in the interpreter (here it
// sets TRUNC 70); a plain macro runs its lines as commands (the second line
// sets TRUNC 60).
TEST_F(MacroTest, TheFirstLineTellsAREXXProgramFromAPlainMacro) {
  ScriptedRexx rexx;
  editor.macro.rexx = &rexx;
  struct Case {
    const char* first;
    bool isrexx;
  };
  const Case cases[] = {
      {"/* a comment in column 1 */", true},
      {"   /* an indented comment */", true},
      {"\t/* after a tab */", true},
      {"#!/usr/bin/regina", true},
      {"#!/usr/bin/rexx -a", true},
      {"#! /usr/local/bin/regina", true},
      {"#!/usr/bin/env regina", true},
      {"#!/usr/bin/env -S rexx", true},
      {"#!/bin/sh", false},
      {"#!/usr/bin/env python3", false},
      {"#!/usr/bin/reginald", false},
      {"", false},
      {"   ", false},
      {"  / * not a comment", false},
      {"SET ZONE 1 30", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    const std::string path = directory.write("first.mac", std::string(c.first) + "\nSET TRUNC 60\n");
    rexx.script(path, {"SET TRUNC 70"});
    file().trunc = 511;
    EXPECT_EQ(run("MACRO first"), 0);
    EXPECT_EQ(file().trunc, c.isrexx ? 70 : 60);
  }
}

// Puts the environment variables back as they were when it goes.
class SavedEnvironment {
 public:
  SavedEnvironment() {
    for (const char* name : {"PATH", "XDG_CONFIG_HOME"}) {
      const char* value = std::getenv(name);
      saved_.push_back({name, value != nullptr, value != nullptr ? value : ""});
    }
  }
  ~SavedEnvironment() {
    for (const Saved& saved : saved_) {
      if (saved.had) {
        ::setenv(saved.name, saved.value.c_str(), 1);
      } else {
        ::unsetenv(saved.name);
      }
    }
  }
  SavedEnvironment(const SavedEnvironment&) = delete;
  SavedEnvironment& operator=(const SavedEnvironment&) = delete;

 private:
  struct Saved {
    const char* name;
    bool had;
    std::string value;
  };
  std::vector<Saved> saved_;
};

std::string readwhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A macro run by its bare name from where someone else may have put it (the
// current directory, a directory others can write) runs only through the
// trust question; the editor's own macros, the user's own directories and a
// name given with a directory run unasked.
class MacroTrust : public DispatchTest {
 protected:
  MacroTrust() {
    installmacros(editor);
    editor.files.datadir = directory.path() + "/share";
    ::setenv("PATH", (directory.path() + "/bin").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (directory.path() + "/config").c_str(), 1);
    editor.macro.trustedstore = directory.path() + "/state/trusted";
    editor.macro.asktrust = [this](std::string_view question) {
      questions.emplace_back(question);
      return answer;
    };
  }
  std::string resolved(const std::string& path) const { return std::filesystem::canonical(path).string(); }

  SavedEnvironment environment;
  MacroDirectory directory;
  TrustAnswer answer = TrustAnswer::No;
  std::vector<std::string> questions;
};

TEST_F(MacroTrust, APlantedMacroRunsOnlyThroughTheTrustQuestion) {
  const std::string planted = directory.write("wide.mac", "SET TRUNC 72\n");
  const std::string question = "wide.mac in this directory is not trusted. Run it? (Y once, A always, N no)";
  // No: nothing runs, the error says why, and this run does not ask again.
  EXPECT_EQ(run("wide"), -1);
  EXPECT_EQ(file().trunc, 511);
  EXPECT_EQ(questions, std::vector<std::string>{question});
  EXPECT_EQ(messages(), std::vector<std::string>{"E:Untrusted macro not run: " + resolved(planted)});
  clearmessages();
  EXPECT_EQ(run("MACRO wide"), -1);
  EXPECT_EQ(questions.size(), 1u);
  EXPECT_EQ(messages(), std::vector<std::string>{"E:Untrusted macro not run: " + resolved(planted)});

  // Named with its directory it runs as asked.
  EXPECT_EQ(run("MACRO ./wide"), 0);
  EXPECT_EQ(file().trunc, 72);
  EXPECT_EQ(questions.size(), 1u);

  // Changed, it is asked about again: once runs it this time only.
  directory.write("wide.mac", "SET TRUNC 73\n");
  answer = TrustAnswer::Once;
  EXPECT_EQ(run("wide"), 0);
  EXPECT_EQ(file().trunc, 73);
  EXPECT_EQ(run("wide"), 0);
  EXPECT_EQ(questions.size(), 2u);
  EXPECT_EQ(readwhole(editor.macro.trustedstore), "");

  // Always is remembered with the file's hash, in the profile's store.
  directory.write("wide.mac", "SET TRUNC 74\n");
  answer = TrustAnswer::Always;
  EXPECT_EQ(run("wide"), 0);
  EXPECT_EQ(file().trunc, 74);
  EXPECT_EQ(readwhole(editor.macro.trustedstore),
            sha256hex("SET TRUNC 74\n") + " " + resolved(planted) + "\n");
}

TEST_F(MacroTrust, TheEditorsOwnMacrosComeFirstAndRunUnasked) {
  directory.write("help.mac", "SET TRUNC 13\n");
  directory.write("share/macros/help.mac", "SET TRUNC 60\n");
  EXPECT_EQ(run("HELP"), 0);
  EXPECT_EQ(file().trunc, 60);
  EXPECT_TRUE(questions.empty());
}

TEST_F(MacroTrust, WhereOthersCouldHaveWrittenTheMacroItIsAsked) {
  struct Case {
    const char* name;
    std::string directory;  // relative to the test's directory
    mode_t mode;            // of that directory
    bool asked;
  };
  const Case cases[] = {
      {"the user's own PATH directory", "bin", 0755, false},
      {"a PATH directory others can write", "bin", 0777, true},
      {"a PATH directory its group can write", "bin", 0775, true},
      {"the user's configuration directory", "config/ostrel", 0700, false},
      {"a configuration directory others can write", "config/ostrel", 0757, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(directory.path() + "/bin");
    std::filesystem::remove_all(directory.path() + "/config");
    directory.write(c.directory + "/tool.mac", "SET TRUNC 50\n");
    ASSERT_EQ(::chmod((directory.path() + "/" + c.directory).c_str(), c.mode), 0);
    questions.clear();
    editor.macro.declined.clear();
    file().trunc = 511;
    EXPECT_EQ(run("tool"), c.asked ? -1 : 0);
    EXPECT_EQ(questions.size(), c.asked ? 1u : 0u);
    EXPECT_EQ(file().trunc, c.asked ? 511 : 50);
  }
  // A file others can write, in a directory of the user's own.
  std::filesystem::remove_all(directory.path() + "/bin");
  const std::string tool = directory.write("bin/tool.mac", "SET TRUNC 51\n");
  ::chmod((directory.path() + "/bin").c_str(), 0755);
  ::chmod(tool.c_str(), 0666);
  questions.clear();
  EXPECT_EQ(run("tool"), -1);
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0], "tool.mac in " + resolved(directory.path() + "/bin") +
                              " is not trusted. Run it? (Y once, A always, N no)");
  // A directory of someone else's (root may give it away).
  if (::geteuid() == 0) {
    ::chmod(tool.c_str(), 0644);
    ASSERT_EQ(::chown((directory.path() + "/bin").c_str(), 12345, 12345), 0);
    questions.clear();
    editor.macro.declined.clear();
    EXPECT_EQ(run("tool"), -1);
    EXPECT_EQ(questions.size(), 1u);
  }
  // A PATH entry that names the current directory is the current directory.
  ::setenv("PATH", directory.path().c_str(), 1);
  std::filesystem::remove(tool);
  directory.write("tool.mac", "SET TRUNC 52\n");
  std::filesystem::current_path("/");
  questions.clear();
  EXPECT_EQ(mayhavebeenplanted(MacroPlace::Path, directory.path() + "/tool.mac"), false);
  std::filesystem::current_path(directory.path());
  EXPECT_EQ(mayhavebeenplanted(MacroPlace::Path, directory.path() + "/tool.mac"), true);
  EXPECT_EQ(mayhavebeenplanted(MacroPlace::Path, "relative/tool.mac"), true);
}

TEST_F(MacroTest, NestingStopsAtFourAndUnwinds) {
  directory.write("m1.mac", "MACRO m2\n");
  directory.write("m2.mac", "MACRO m3\n");
  directory.write("m3.mac", "MACRO m4\n");
  // Started from m1, this is the fourth level, so m5 is refused; the line after it must still run
  // and leaves 44, not 55.
  directory.write("m4.mac", "MACRO m5\nSET ALT 44\n");
  directory.write("m5.mac", "SET ALT 55\n");
  EXPECT_EQ(run("MACRO m1"), 0);
  EXPECT_EQ(file().changessinceautosave, 44);
  // Only the refused line is posted: m4 itself ends with 0, so the callers have no failed line to
  // report.
  EXPECT_EQ(messages(), (std::vector<std::string>{"E:Maximum macro nesting depth exceeded", "I:MACRO m5"}));
  EXPECT_EQ(editor.macro.depth, 0);
  clearmessages();
  directory.write("m4.mac", "MACRO m5\n");
  // Started one level lower, m5 is now the fourth macro and is allowed.
  EXPECT_EQ(run("MACRO m2"), 0);
  EXPECT_EQ(file().changessinceautosave, 55);
  EXPECT_TRUE(messages().empty());
}

TEST_F(MacroTest, AMacroCallingItselfEndsAtTheLimit) {
  directory.write("loop.mac", "loop\n");
  EXPECT_EQ(run("loop"), 0);
  EXPECT_EQ(editor.macro.depth, 0);
  // The front message is checked because the refusal at the innermost level is posted first.
  EXPECT_EQ(messages().front(), "E:Maximum macro nesting depth exceeded");
}

// From a macro REPEAT repeats the last command the user typed, which is the
// MACRO command itself: the nesting limit ends it.
TEST_F(MacroTest, RepeatInsideAMacroEndsAtTheNestingLimit) {
  directory.write("again.mac", "REPEAT 2\n");
  current->currentline = lineat(file(), 5);
  EXPECT_EQ(run("MACRO again"), 0);
  EXPECT_EQ(editor.macro.depth, 0);
  EXPECT_EQ(messages().front(), "E:Maximum macro nesting depth exceeded");
  // The history still ends with the typed command, which is why REPEAT finds the macro itself.
  EXPECT_EQ(lastcmd(file()), "MACRO again");
}

}  // namespace
}  // namespace ostrel::testing
