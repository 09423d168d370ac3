// INPUT with a text, INPUT alone and AUTOIN, on a file shown on a screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/words.h"
#include "edit/inputcommands.h"
#include "screenfixture.h"
#include "store/linestore.h"
#include "store/linenumbers.h"
#include "testfiles.h"
#include "testmessages.h"

namespace ostrel {
namespace {

using testing::lineat;
using testing::linesof;
using testing::postedtexts;
using testing::ScreenFixture;
using Lines = std::vector<std::string>;
using Texts = std::vector<std::string>;

struct Result {
  int rc;
  std::string message;
};

// Runs one handler with the position just after the command word and checks the file's structure
// after every call, refused ones included. Posted messages stay in the editor's queue; the Result
// carries only the message the handler filled in.
Result run(ScreenFixture& f, CommandFn* handler, std::string_view text) {
  int position = 0;
  cmdword(text, position);
  Message message;
  FileBlock* current = &f.file();
  const int rc = handler(f.editor, text, position, current, message);
  EXPECT_EQ(checkfile(f.file()), "");
  return {rc, message.str()};
}

TEST(InputCommand, ATextBecomesTheNewCurrentLine) {
  struct Case {
    const char* text;
    int from;
    int trunc;
    Lines after;
    int current;
    Texts posted;
  };
  // One blank separates the command from its text, so a second one belongs to the new line. From
  // 0, Top-of-File, the line goes first; from 3, End-of-File of a two-line file, it goes after the
  // last line. With trunc 5, abcdefgh is cut to abcde and a message is posted, but the code stays
  // 0.
  const Case cases[] = {
      {"INPUT abc", 1, 511, {"one", "abc", "two"}, 2, {}},
      {"INPUT  abc", 1, 511, {"one", " abc", "two"}, 2, {}},
      {"i new first", 0, 511, {"new first", "one", "two"}, 1, {}},
      {"INPUT at the end", 3, 511, {"one", "two", "at the end"}, 3, {}},
      {"INPUT abcdefgh", 2, 5, {"one", "two", "abcde"}, 3, {"I:Truncated"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ScreenFixture f({"one", "two"});
    f.file().currentline = lineat(f.file(), c.from);
    f.file().trunc = static_cast<int16_t>(c.trunc);
    const Result r = run(f, inputcommand, c.text);
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(linesof(f.file()), c.after);
    EXPECT_EQ(linenumber(f.file(), f.file().currentline), c.current);
    EXPECT_EQ(f.file().changessincesave, 1);
    EXPECT_EQ(postedtexts(f.editor), c.posted);
    // INPUT with a text adds its one line and leaves input mode off.
    EXPECT_FALSE(f.file().inputmode);
  }
}

TEST(InputCommand, AloneAndAutoinSwitchInputModeOn) {
  ScreenFixture f({"one"});
  EXPECT_EQ(run(f, inputcommand, "INPUT").rc, 0);
  EXPECT_TRUE(f.file().inputmode);
  EXPECT_FALSE(f.file().autoin);
  EXPECT_EQ(run(f, inputcommand, "INPUT").rc, 0);   // in input mode already: nothing
  EXPECT_EQ(postedtexts(f.editor), Texts{"I:Input:"});
  // Emptied so that the next check sees only what AI and the calls after it post.
  f.editor.messages.queue.clear();

  // Input mode is on already, yet AI still has work to do: it adds autoindent and posts its own
  // message.
  EXPECT_EQ(run(f, autoincommand, "AI").rc, 0);
  EXPECT_TRUE(f.file().inputmode);
  EXPECT_TRUE(f.file().autoin);
  EXPECT_EQ(run(f, autoincommand, "AUTOIN").rc, 0);  // autoindent on already: nothing
  EXPECT_EQ(run(f, inputcommand, "I").rc, 0);        // input mode already: autoindent stays
  EXPECT_TRUE(f.file().autoin);
  EXPECT_EQ(postedtexts(f.editor), Texts{"I:Autoindent:"});
  // Switching modes touches no line, so the file does not count as changed.
  EXPECT_EQ(f.file().changessincesave, 0);

  // Both flags are cleared by hand so that AI starts from outside input mode; the INPUT that
  // follows must not clear the autoindent it set.
  f.file().inputmode = false;
  f.file().autoin = false;
  EXPECT_EQ(run(f, autoincommand, "AI").rc, 0);
  EXPECT_EQ(run(f, inputcommand, "INPUT").rc, 0);    // after AI: nothing
  EXPECT_TRUE(f.file().autoin);
}

TEST(InputCommand, NoRoomBelowTheCurrentLine) {
  struct Case {
    const char* name;
    int current;   // rows below the last file row
    int scale;     // rows below the current row, or 0 for none
    int tab;
    bool room;
  };
  // Input needs at least one row below the current one that neither the scale nor the tab line
  // occupies. With two rows below, a scale at 1 and a tab line at 2 leave none, while the scale
  // alone leaves the last file row free.
  const Case cases[] = {
      {"current line on the last file row", 0, 0, 0, false},
      {"one row below, holding the scale line", 1, 1, 0, false},
      {"two rows below, the scale and the tab line", 2, 1, 2, false},
      {"two rows below, one of them free", 2, 1, 0, true},
      {"one free row below", 1, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenFixture f({"one"});
    LogicalScreen& s = f.screen();
    // Rows are placed relative to the last file row: current 2 and scale 1 put the scale on the
    // row just before the last.
    s.currentrow = static_cast<int16_t>(s.lastfilerow - c.current);
    s.scalerow = c.scale > 0 ? static_cast<int16_t>(s.currentrow + c.scale) : kNoScaleRow;
    s.tabrow = c.tab > 0 ? static_cast<int16_t>(s.currentrow + c.tab) : kNoTabRow;
    EXPECT_EQ(roomforinput(f.file()), c.room);
    const Result input = run(f, inputcommand, "INPUT");
    const Result autoin = run(f, autoincommand, "AI");
    if (c.room) {
      EXPECT_EQ(input.rc, 0);
      EXPECT_TRUE(f.file().inputmode);
    } else {
      // The same lack of room gives 3 from INPUT and 5 from AI, and neither flag may be left set.
      EXPECT_EQ(input.rc, 3);
      EXPECT_EQ(input.message, "No room on screen for input");
      EXPECT_EQ(autoin.rc, 5);
      EXPECT_EQ(autoin.message, "No room on screen for input");
      EXPECT_FALSE(f.file().inputmode);
      EXPECT_FALSE(f.file().autoin);
    }
  }
}

}  // namespace
}  // namespace ostrel
