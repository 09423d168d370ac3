/*
 * Runs QUERY commands through the dispatcher and compares the return code and the messages with
 * what is expected. The state asked about is set up first, by SET commands or by writing straight
 * into the current file or the editor. An accepted query returns 0, while a refused one returns 5
 * and stays on the command line. The last test leaves QUERY out and calls an option row's extract
 * function itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command/optiontable.h"
#include "core/variablestore.h"
#include "dispatchfixture.h"
#include "recordedvariables.h"
#include "screen/functionkeys.h"

namespace ostrel::testing {
namespace {

using QueryTest = DispatchTest;

// The cases share one editor and run in order, so a setting lasts into the later cases. A case
// without setup that expects a default, such as QUERY REWRITE, must therefore stand before the
// case that changes it.
TEST_F(QueryTest, EachAnswerAfterItsSetting) {
  struct Case {
    std::vector<const char*> setup;
    const char* query;
    const char* answer;
  };
  // Some answers differ from what was typed: tabs given as 30 5 12 come back as 5 12 30, LINEND
  // OFF still reports its character, and a key set to nothing shows as *.
  const Case cases[] = {
      {{}, "QUERY CASE", "I:Case Mixed Respect"},
      {{"SET CASE UPPER RESPECT"}, "QUERY CASE", "I:CASE UPPER Respect"},
      {{"SET CASE MIXED IGNORE"}, "Q case", "I:Case Mixed IGNORE"},
      {{"SET TRUNC 72"}, "Q TRUNC", "I:Trunc=72"},
      {{"SET ZONE 3 60"}, "QUERY ZONE", "I:Zone: 3 60"},
      {{"SET VERIFY 5 40"}, "QUERY V", "I:Verify off 5 40"},
      {{}, "QUERY VERSHIFT", "I:Vershift=0"},
      {{"SET IMAGE OFF"}, "QUERY IMAGE", "I:Image Off"},
      {{"SET IMAGE ON"}, "QUERY IM", "I:Image On"},
      {{}, "QUERY REWRITE", "I:Rewrite Off"},
      {{"SET REWRITE ON"}, "QUERY REW", "I:Rewrite On"},
      {{"SET HEX ON"}, "QUERY HEX", "I:Hex On"},
      {{"SET WRAP OFF"}, "QUERY WRAP", "I:Wrap Off"},
      {{"SET STREAM ON"}, "QUERY STREAM", "I:Stream On"},
      {{"SET TABS 30 5 12"}, "QUERY TABS", "I:Tabs: 5 12 30"},
      {{"SET LINEND ON ;"}, "QUERY LINEND", "I:Linend on ;"},
      {{"SET LINEND ON ;", "SET LINEND OFF"}, "QUERY LINEND", "I:Linend off ;"},
      {{"SET PF 3"}, "QUERY PF 3", "I:F03 *"},
      {{"SET PF 12 Cursor Home"}, "QUERY PF12", "I:F12 Cursor Home"},
      {{"SET FK 7 top"}, "QUERY FK 7", "I:F07 top"},
      {{"SET PGUP HALF"}, "QUERY PGUP", "I:PgUp = Half"},
      {{"SET PGUP PAGE"}, "QUERY PGUP", "I:PgUp = Page"},
      {{"SET PGDN H"}, "QUERY PGDN", "I:PgDn = Half"},
      {{}, "QUERY NBFILE", "I:1 file in memory"},
      {{}, "QUERY FREE", "I:I dunno."},
      {{}, "QUERY VERSION", "I:Ostrel V5.14  for Linux"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    for (const char* command : c.setup) ASSERT_EQ(run(command), 0) << command;
    // Drops whatever the setup commands said, so that the comparison sees the query's answer
    // alone.
    clearmessages();
    EXPECT_EQ(run(c.query), 0);
    EXPECT_EQ(messages(), std::vector<std::string>{c.answer});
    EXPECT_EQ(line, "");
  }
}

// The definitions are stored directly, without SET. "Backward half" answers Half, whatever its
// case, and "FORWARD", which has no second word, answers Page.
TEST_F(QueryTest, PageKeysReadTheSecondWordOfTheDefinition) {
  storedef(file(), kPgUpSlot, "Backward half");
  run("QUERY PGUP");
  EXPECT_EQ(lastmessage(), "I:PgUp = Half");
  storedef(file(), kPgDnSlot, "FORWARD");
  run("QUERY PGDN");
  EXPECT_EQ(lastmessage(), "I:PgDn = Page");
}

TEST_F(QueryTest, RefusedQueries) {
  struct Case {
    const char* query;
    const char* message;
  };
  // 0 and 41 lie just outside the key range of 1 to 40, and a word that is no number gets the same
  // message.
  const Case cases[] = {
      {"QUERY", "E:Unknown Query command"},          {"QUERY T", "E:Unknown Query command"},
      {"QUERY CURLINE", "E:Unknown Query command"},   {"QUERY SCALE", "E:Unknown Query command"},
      {"QUERY SIZE", "E:Unknown Query command"},      {"QUERY XYZ", "E:Unknown Query command"},
      {"QUERY PF 41", "E:Function key number must be between 1 and 40"},
      {"QUERY PF x", "E:Function key number must be between 1 and 40"},
      {"QUERY PF 0", "E:Function key number must be between 1 and 40"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    clearmessages();
    EXPECT_EQ(run(c.query), 5);
    EXPECT_EQ(messages(), std::vector<std::string>{c.message});
    EXPECT_EQ(line, c.query);
  }
}

// The answer is an error message, yet the query still returns 0.
TEST_F(QueryTest, NoTabStopsSoundTheAlarm) {
  file().tabcount = 0;
  EXPECT_EQ(run("QUERY TABS"), 0);
  EXPECT_EQ(messages(), std::vector<std::string>{"E:No tabs set."});
}

// In console mode the list goes to standard output, so it is captured there instead of read from
// the messages. Only F02 and F09 are set here; the other eight lines are definitions the file
// already had.
TEST_F(QueryTest, AllKeysAreListedInConsoleMode) {
  run("SET PF 2 top");
  run("SET PF 9 bottom");
  editor.settings.consolemode = true;
  editor.settings.pause = false;
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(run("QUERY PF *"), 0);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "F01 Help\nF02 top\nF03 Quit\nF04 Edit\nF05 =\nF06 ?\nF07 Backward  half\n"
            "F08 Forward   half\nF09 bottom\nF10 Right 10\n");
}

TEST_F(QueryTest, TheRingIsAnsweredFromTheCurrentFile) {
  addfile(editor, current, {"a"}, "second.txt");
  EXPECT_EQ(run("QUERY RING"), 0);
  // One message gives the count, then one follows for each file, the current file first. Only the
  // start of each file's line is compared.
  ASSERT_EQ(messages().size(), 3u);
  EXPECT_EQ(messages()[0], "I:2 files in memory");
  EXPECT_EQ(messages()[1].substr(0, 12), "I:second.txt");
  EXPECT_EQ(messages()[2].substr(0, 10), "I:test.txt");
}

using testing::RecordedVariables;

TEST_F(QueryTest, ExtractReadsTheRewriteSetting) {
  // The abbreviation REW must lead to the option's row, whose extract function is then called
  // directly.
  const OptionRow* row = optionrow(lookupword(optionentries(), "REW"));
  ASSERT_NE(row, nullptr);
  ASSERT_NE(row->extract, nullptr);
  for (const bool on : {false, true}) {
    file().rewrite = on;
    RecordedVariables variables;
    int position = 0;
    EXPECT_EQ(row->extract(editor, file(), "", position, variables), 0);
    // REWRITE.0 holds the number of values and REWRITE.1 the value itself, in capitals, where
    // QUERY answers On or Off.
    EXPECT_EQ(variables.stored, (std::vector<std::string>{"REWRITE.0=1", on ? "REWRITE.1=ON" : "REWRITE.1=OFF"}));
  }
}

}  // namespace
}  // namespace ostrel::testing
