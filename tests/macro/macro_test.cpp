#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dispatchfixture.h"
#include "command/history.h"
#include "macro/macrocommand.h"
#include "macro/scriptedrexx.h"
#include "macrofiles.h"

namespace ostrel::testing {
namespace {

class MacroTest : public DispatchTest {
 protected:
  MacroTest() { installmacros(editor); }
  MacroDirectory directory;
};

TEST_F(MacroTest, APlainMacroRunsEachLineAndPostsTheLinesThatFail) {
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
  EXPECT_EQ(run("wide with arguments"), 0);
  EXPECT_EQ(file().trunc, 72);
  directory.write("sub/deep.mac", "SET TRUNC 80\n");
  EXPECT_EQ(run("MACRO sub/deep.mac"), 0);
  EXPECT_EQ(file().trunc, 80);
}

TEST_F(MacroTest, MacroLinesAreNotStoredInTheHistory) {
  directory.write("quiet.mac", "CMSG from the macro\n");
  run("MACRO quiet");
  EXPECT_EQ(lastcmd(file()), "MACRO quiet");
}

TEST_F(MacroTest, MissingMacrosAndNames) {
  struct Case {
    const char* text;
    int result;
    const char* message;
  };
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
  EXPECT_EQ(run("COMMAND XYZ"), -3);
  EXPECT_EQ(lastmessage(), "E:Unknown command: XYZ");
  EXPECT_EQ(file().trunc, 511);
}

TEST_F(MacroTest, ARexxMacroRunsThroughTheInterpreterPort) {
  directory.write("rexxy.mac", "/* a REXX program */\n'SET TRUNC 20'\n");
  EXPECT_EQ(run("MACRO rexxy"), 6);
  EXPECT_EQ(messages(), std::vector<std::string>{"E:Unable to register REXX subcommand processor"});
  EXPECT_EQ(file().trunc, 511);

  // Registration is tried again at the next macro while it fails, and once
  // it succeeded it is not repeated.
  ScriptedRexx rexx;
  rexx.failingregistrations = 1;
  editor.macro.rexx = &rexx;
  clearmessages();
  EXPECT_EQ(run("MACRO rexxy"), 6);
  rexx.script(directory.path() + "/rexxy.mac", {"SET TRUNC 20", "NOSUCH"}, 7);
  EXPECT_EQ(run("MACRO rexxy one two"), 7);
  EXPECT_EQ(run("MACRO rexxy"), 7);
  EXPECT_EQ(rexx.registered, std::vector<std::string>{"OSTREL"});
  EXPECT_EQ(rexx.arguments, (std::vector<std::string>{" one two", ""}));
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

TEST_F(MacroTest, NestingStopsAtFourAndUnwinds) {
  directory.write("m1.mac", "MACRO m2\n");
  directory.write("m2.mac", "MACRO m3\n");
  directory.write("m3.mac", "MACRO m4\n");
  directory.write("m4.mac", "MACRO m5\nSET ALT 44\n");
  directory.write("m5.mac", "SET ALT 55\n");
  EXPECT_EQ(run("MACRO m1"), 0);
  EXPECT_EQ(file().changessinceautosave, 44);
  EXPECT_EQ(messages(), (std::vector<std::string>{"E:Maximum macro nesting depth exceeded", "I:MACRO m5"}));
  EXPECT_EQ(editor.macro.depth, 0);
  clearmessages();
  directory.write("m4.mac", "MACRO m5\n");
  EXPECT_EQ(run("MACRO m2"), 0);
  EXPECT_EQ(file().changessinceautosave, 55);
  EXPECT_TRUE(messages().empty());
}

TEST_F(MacroTest, AMacroCallingItselfEndsAtTheLimit) {
  directory.write("loop.mac", "loop\n");
  EXPECT_EQ(run("loop"), 0);
  EXPECT_EQ(editor.macro.depth, 0);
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
  EXPECT_EQ(lastcmd(file()), "MACRO again");
}

}  // namespace
}  // namespace ostrel::testing
