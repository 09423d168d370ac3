// HELP: help texts come into the ring read-only, titled by what they explain,
// from the help directory that OSTRELHLP names or else from the usual places;
// asked for again, the copy in the ring is shown. What cannot be shown leaves
// the ring as it was.
#include "files/helpcommand.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "core/editor.h"
#include "diskfixture.h"
#include "files/editcommand.h"
#include "files/filecommands.h"
#include "screen/screenlist.h"
#include "screenfixture.h"
#include "store/filering.h"
#include "store/linerecord.h"
#include "testfiles.h"

namespace ostrel {
namespace {

using testing::linesof;
using testing::ScratchDir;
using testing::Surroundings;
using testing::writebytes;

std::vector<std::string> ringnames(const Editor& editor) {
  std::vector<std::string> names;
  for (const FileBlock* f = editor.ringhead.get(); f != nullptr; f = f->nextfile.get()) names.push_back(f->name);
  return names;
}

// An editor on a 25 x 80 screen showing test.txt, with an installed help
// directory in a scratch folder and the current directory elsewhere.
class Help : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* sub : {"work", "bin", "share/help", "tree/help", "other"}) {
      std::filesystem::create_directories(dir / sub);
    }
    std::filesystem::current_path(dir / "work");
    env.unset("OSTRELHLP");
    env.set("PATH", dir / "bin");
    f.editor.files.datadir = dir / "share";
    f.editor.files.treedir.clear();
    writebytes(dir / "share/help/main.hlp", "General help\n\tindented\nlast\n");
    writebytes(dir / "share/help/CHANGE.hlp", "CHANGE (C)\n");
    writebytes(dir / "share/help/QUERY.hlp", "QUERY (Q)\n");
    writebytes(dir / "share/help/QUESTION.hlp", "? (?)\n");
    writebytes(dir / "share/help/q.hlp", "small q\n");
  }
  int run(const std::string& text) {
    message.clear();
    int position = 0;
    return helpcommand(f.editor, text, position, f.current, message);
  }
  FileBlock& first() { return *f.editor.ringhead; }
  // The screen back on test.txt, as EDIT would show it.
  void back() {
    if (f.current != &first()) switchscreen(*f.current, first());
    f.current = &first();
  }
  LogicalScreen& screen() { return f.screen(); }

  ScratchDir dir;
  Surroundings env;
  testing::ScreenFixture f;
  Message message;
};

TEST_F(Help, TheGeneralHelpIsAReadOnlyFileShownFromItsFirstLine) {
  LineRecord* kept = testing::lineat(first(), 3);
  screen().view.currentline = kept;
  screen().commandtext = "pending";

  EXPECT_EQ(run(""), 0);
  ASSERT_NE(f.current, &first());
  FileBlock& help = *f.current;
  EXPECT_EQ(ringnames(f.editor), (std::vector<std::string>{"test.txt", "Editor General Help"}));
  EXPECT_EQ(linesof(help), (std::vector<std::string>{"General help", "        indented", "last"}));
  EXPECT_TRUE(help.readonly);
  EXPECT_FALSE(help.prefix);
  EXPECT_EQ(help.prefixstorage, nullptr);
  EXPECT_EQ(help.tabcount, 8);
  EXPECT_EQ(std::vector<int16_t>(help.tabstops.begin(), help.tabstops.begin() + 8),
            (std::vector<int16_t>{1, 6, 16, 26, 36, 46, 56, 66}));
  EXPECT_EQ(help.currentline, testing::lineat(help, 1));

  // The current screen shows it, its current line on the first row of the
  // file area; the file left behind keeps its view.
  EXPECT_EQ(screen().file, &help);
  EXPECT_EQ(first().currentline, kept);
  const RowSetting top{RowKind::FromTop, 2};
  EXPECT_EQ(screen().view.curline, top);
  EXPECT_EQ(help.curline, top);
  EXPECT_EQ(screen().currentrow, screen().firstfilerow);
  EXPECT_EQ(screen().commandtext, "");
  EXPECT_TRUE(screen().fullredraw);
  f.draw();
  EXPECT_EQ(f.rowtext(0, 0, 19), "Editor General Help");
  EXPECT_EQ(f.rowtext(2, 0, 12), "General help");

  // Asked for again, from the help itself nothing happens; from another file
  // the copy in the ring is shown, not read again.
  writebytes(dir / "share/help/main.hlp", "changed on disk\n");
  EXPECT_EQ(run(""), 0);
  EXPECT_EQ(f.current, &help);
  int position = 0;
  EXPECT_EQ(editcommand(f.editor, "test.txt", position, f.current, message), 0);
  ASSERT_EQ(f.current, &first());
  EXPECT_EQ(run(""), 0);
  EXPECT_EQ(f.current, &help);
  EXPECT_EQ(screen().file, &help);
  EXPECT_EQ(ringnames(f.editor).size(), 2u);
  EXPECT_EQ(linesof(help).front(), "General help");
}

TEST_F(Help, TopicsAreNamedByTheFullCommandNameAsTyped) {
  struct Case {
    const char* text;
    const char* title;
    const char* firstline;
  };
  const Case cases[] = {
      {"Q", "QUERY Help", "QUERY (Q)"},
      {"  C  extra words", "CHANGE Help", "CHANGE (C)"},
      {"CHANGE", "CHANGE Help", "CHANGE (C)"},
      {"?", "QUESTION Help", "? (?)"},
      // Small letters are not expanded: q.hlp, not QUERY.hlp.
      {"q", "q Help", "small q"},
      // A name not found as typed is looked for in capitals.
      {"change", "CHANGE Help", "CHANGE (C)"},
      {"Query", "QUERY Help", "QUERY (Q)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    back();
    EXPECT_EQ(run(c.text), 0);
    EXPECT_EQ(message.str(), "");
    ASSERT_NE(f.current, &first());
    EXPECT_EQ(screen().file, f.current);
    EXPECT_EQ(f.current->name, c.title);
    EXPECT_EQ(linesof(*f.current).front(), c.firstline);
  }
  // CHANGE three times, QUERY twice: one copy each.
  EXPECT_EQ(ringnames(f.editor),
            (std::vector<std::string>{"test.txt", "q Help", "QUESTION Help", "CHANGE Help", "QUERY Help"}));
}

TEST_F(Help, ANameInSmallLettersIsLookedForInCapitalsButNotExpanded) {
  writebytes(dir / "share/help/Q.hlp", "capital Q\n");
  ::unlink((dir / "share/help/q.hlp").c_str());
  struct Case {
    const char* text;
    int rc;
    const char* result;  // the title shown, or the message
  };
  const Case cases[] = {
      {"q", 0, "Q Help"},
      {"c", 5, "c Help file not found"},
      {"nosuch", 5, "nosuch Help file not found"},
      {"quer", 5, "quer Help file not found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    back();
    EXPECT_EQ(run(c.text), c.rc);
    EXPECT_EQ(c.rc == 0 ? f.current->name : message.str(), c.result);
  }
  EXPECT_EQ(linesof(*f.editor.ringhead->nextfile), std::vector<std::string>{"capital Q"});
}

TEST_F(Help, AnExtensionOrDirectoryTypedIsKept) {
  writebytes(dir / "other/CHANGE.txt", "from other\n");
  EXPECT_EQ(run(dir / "other/C.txt"), 0);
  EXPECT_EQ(f.current->name, "CHANGE Help");
  EXPECT_EQ(linesof(*f.current), std::vector<std::string>{"from other"});
  // A name with a directory is looked for there only.
  back();
  EXPECT_EQ(run(dir / "other/QUERY"), 5);
  EXPECT_EQ(message.str(), "QUERY Help file not found");
}

TEST_F(Help, TheCurrentDirectoryAndPathComeBeforeTheInstalledHelpThenTheTree) {
  f.editor.files.treedir = dir / "tree";
  writebytes(dir / "tree/help/TOP.hlp", "tree TOP\n");
  struct Step {
    std::string place;  // where a TOP.hlp is added before the step
    const char* firstline;
  };
  const Step steps[] = {
      {"", "tree TOP"},
      {dir / "share/help/TOP.hlp", "installed TOP"},
      {dir / "bin/TOP.hlp", "path TOP"},
      {dir / "work/TOP.hlp", "current TOP"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.firstline);
    if (!step.place.empty()) writebytes(step.place, std::string(step.firstline) + "\n");
    back();
    ASSERT_EQ(run("T"), 0);
    EXPECT_EQ(linesof(*f.current).front(), step.firstline);
    // Quit it, so that the next HELP reads the file again.
    f.current = removefile(f.editor, f.current);
  }
}

TEST_F(Help, OstrelhlpIsTheOnlyPlaceWhenSet) {
  writebytes(dir / "other/main.hlp", "other general\n");
  env.set("OSTRELHLP", dir / "other");
  EXPECT_EQ(run(""), 0);
  EXPECT_EQ(linesof(*f.current), std::vector<std::string>{"other general"});

  // Whatever directory the topic names; the installed CHANGE.hlp is not used.
  writebytes(dir / "work/CHANGE.hlp", "here\n");
  back();
  EXPECT_EQ(run(dir / "share/help/C"), 5);
  EXPECT_EQ(message.str(), "CHANGE Help file not found");
  writebytes(dir / "other/CHANGE.hlp", "other change\n");
  EXPECT_EQ(run("/elsewhere/C"), 0);
  EXPECT_EQ(linesof(*f.current), std::vector<std::string>{"other change"});

  // Empty, it is as not set.
  env.set("OSTRELHLP", "");
  back();
  EXPECT_EQ(run("Q"), 0);
  EXPECT_EQ(linesof(*f.current), std::vector<std::string>{"QUERY (Q)"});
}

// Each refusal gives its code and a message that says what went wrong, and
// leaves the ring and the screen as they were.
TEST_F(Help, WhatCannotBeShownLeavesTheRingAsItWas) {
  ::mkdir((dir / "other/main.hlp").c_str(), 0755);
  ASSERT_EQ(::mkfifo((dir / "share/help/FIFO.hlp").c_str(), 0600), 0);
  struct Case {
    std::string ostrelhlp;  // empty: not set
    std::string text;
    int rc;
    std::string message;
  };
  const Case cases[] = {
      {"", "NOSUCH", 5, "NOSUCH Help file not found"},
      {"", "D", 5, "DOWN Help file not found"},
      {"", "sub/", 22, "Filename is null"},
      {dir / "absent", "", 5, "Editor General Help file not found (no directory " + (dir / "absent") + ")"},
      {dir / "share/help/q.hlp", "Q", 5, "QUERY Help file not found (no directory " + (dir / "share/help/q.hlp") + ")"},
      {dir / "other", "", 2, "Error opening input file " + (dir / "other/main.hlp") + ": Is a directory"},
      // A named pipe is never opened to be read: nothing waits for a writer.
      {"", "FIFO", 202, "Filename is a device driver: " + (dir / "share/help/FIFO.hlp")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " with OSTRELHLP=" + c.ostrelhlp);
    if (c.ostrelhlp.empty()) {
      env.unset("OSTRELHLP");
    } else {
      env.set("OSTRELHLP", c.ostrelhlp);
    }
    // A HELP that waited on the pipe would be ended by the alarm.
    ::alarm(5);
    EXPECT_EQ(run(c.text), c.rc);
    ::alarm(0);
    EXPECT_EQ(message.str(), c.message);
    EXPECT_EQ(f.current, &first());
    EXPECT_EQ(screen().file, &first());
    EXPECT_EQ(ringnames(f.editor), std::vector<std::string>{"test.txt"});
  }
}

TEST_F(Help, HelpThatCannotBeReadSaysSo) {
  std::filesystem::create_directories(dir / "locked");
  writebytes(dir / "locked/main.hlp", "hidden\n");
  writebytes(dir / "other/main.hlp", "private\n");
  for (const char* sub : {"", "work", "bin", "other", "share"}) ::chmod((dir / sub).c_str(), 0755);
  ::chmod((dir / "locked").c_str(), 0);
  ::chmod((dir / "other/main.hlp").c_str(), 0);
  ::chmod((dir / "share/help").c_str(), 0);
  // Root may read anything: the commands then run as an ordinary user.
  const auto attempt = [&] {
    env.set("OSTRELHLP", dir / "locked");
    if (run("") != 5) return 10;
    if (message.str() != "Editor General Help file not found (cannot read " + (dir / "locked") + ")") return 11;
    env.set("OSTRELHLP", dir / "other");
    if (run("") != 2) return 12;
    if (message.str() != "Error opening input file " + (dir / "other/main.hlp") + ": Permission denied") return 13;
    // The installed help directory.
    env.unset("OSTRELHLP");
    if (run("Q") != 5) return 14;
    if (message.str() != "QUERY Help file not found (cannot read " + (dir / "share") + "/help)") return 15;
    return ringnames(f.editor) == std::vector<std::string>{"test.txt"} && f.current == &first() ? 0 : 16;
  };
  EXPECT_EQ(testing::isroot() ? testing::asnobody(attempt) : attempt(), 0);
}

TEST_F(Help, AHelpFileIsNeverSavedOverItsSource) {
  ASSERT_EQ(run("C"), 0);
  int position = 0;
  EXPECT_EQ(savecommand(f.editor, "", position, f.current, message), 100);
  EXPECT_EQ(message.str(), "File is read-only");
  EXPECT_EQ(testing::readbytes(dir / "share/help/CHANGE.hlp"), "CHANGE (C)\n");
}

}  // namespace
}  // namespace ostrel
