// The macros that ship in the tree's macros/ folder, found as a program of
// the build tree finds them, run by Regina.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "command/commandtable.h"
#include "reginafixture.h"
#include "store/fileblock.h"
#include "store/filering.h"
#include "store/linenumbers.h"
#include "store/linerecord.h"
#include "keptsurroundings.h"
#include "testfiles.h"

namespace ostrel::testing {
namespace {

// The HELP command as the help macro reaches it: the text it was given.
std::string helptext;
// Text is taken from the position on, without its leading blanks. When nothing but blanks is left,
// the search gives npos, which must not reach substr because it would throw. The position may not
// lie beyond the end of the text.
int fakehelp(Editor&, std::string_view text, int& position, FileBlock*&, Message&) {
  const std::string_view rest = text.substr(static_cast<std::size_t>(position));
  const std::size_t start = rest.find_first_not_of(' ');
  helptext = start == std::string_view::npos ? std::string() : std::string(rest.substr(start));
  return 0;
}

class ShippedMacroTest : public ReginaMacroTest {
 protected:
  ShippedMacroTest() : handlers(kHandlerTable) {
    const char* source = std::getenv("OSTREL_SOURCE_DIR");
    if (source != nullptr) editor.files.treedir = source;
    // Nothing of the user's or of an installed copy stands in front.
    editor.files.datadir.clear();
    path.set("/nonexistent");
    config.set(directory.path() + "/config");
    for (HandlerRow& row : handlers) {
      if (row.code == 34) row.handler = fakehelp;
    }
    editor.command.handlers = handlers;
    helptext = "<not run>";
  }
  void SetUp() override {
    if (editor.files.treedir.empty()) GTEST_SKIP() << "OSTREL_SOURCE_DIR does not name the source tree";
  }

  std::vector<std::string> lines() const { return linesof(*current); }

  std::array<HandlerRow, kHandlerRows> handlers;

 private:
  KeptVariable path{"PATH"};
  KeptVariable config{"XDG_CONFIG_HOME"};
};

TEST_F(ShippedMacroTest, HelpRunsTheHelpCommandWithTheTopic) {
  EXPECT_EQ(run("HELP change"), 0);
  EXPECT_EQ(helptext, "change");
  // F1's definition.
  EXPECT_EQ(run("Help"), 0);
  EXPECT_EQ(helptext, "");
  EXPECT_TRUE(messages().empty());
}

TEST_F(ShippedMacroTest, StatusShowsTheFilesMainSettings) {
  run(":2");
  // The second number is the count of changes not saved, which STATUS shows as 3.
  run("SET ALT 0 3");
  editor.messages.queue.clear();
  EXPECT_EQ(run("STATUS"), 0);
  EXPECT_EQ(messages(), (std::vector<std::string>{"I:test.txt: 5 lines, line 2, 3 changes not saved",
                                                 "I:Trunc=511 Zone=1 511 Verify=1 511 Case=MIXED RESPECT",
                                                 "I:Wrap=OFF Hex=OFF Image=ON, 1 file in memory"}));
}

TEST_F(ShippedMacroTest, ReplacePutsTheTextInPlaceOfTheCurrentLine) {
  // The narrow zone, HEX and the delimiters in the text could each disturb the replacement. The
  // text must still arrive unchanged, x'41' included.
  run("SET ZONE 3 40");
  run("SET HEX ON");
  run(":2");
  const int16_t changes = current->changessincesave;
  editor.messages.queue.clear();
  // The first blank ends the command's name; the second belongs to the text and begins the new
  // line.
  EXPECT_EQ(run("REPLACE  a/b!c, x'41'"), 0);
  EXPECT_EQ(lines(), (std::vector<std::string>{"one", " a/b!c, x'41'", "three", "four", "five"}));
  // However many commands the macro needs, the file counts one change.
  EXPECT_EQ(current->changessincesave, changes + 1);
  // The settings it changed for the moment are back, and it said nothing.
  EXPECT_EQ(current->zoneleft, 3);
  EXPECT_EQ(current->zoneright, 40);
  EXPECT_TRUE(current->hex);
  EXPECT_TRUE(editor.settings.msgmode);
  EXPECT_TRUE(messages().empty());

  run("TOP");
  editor.messages.queue.clear();
  EXPECT_EQ(run("REPLACE anything"), 1);
  EXPECT_EQ(messages(), std::vector<std::string>{"E:No line to replace on Top of File or End of File"});
}

TEST_F(ShippedMacroTest, MergeAddsAnotherFilesLinesAfterTheCurrentLine) {
  // addfile makes the new file the current one, so the first is kept here and put back below.
  FileBlock* const here = current;
  FileBlock& other = addfile(editor, current, {"new one", "new two"}, "other.txt");
  // MERGE must take the whole file and not start at its current line, and must leave that line
  // where it was.
  other.currentline = lineat(other, 2);
  current = here;
  run(":1");
  // The other file as it stands in memory.
  EXPECT_EQ(run("MERGE other.txt"), 0);
  EXPECT_EQ(current, here);
  EXPECT_EQ(lines(), (std::vector<std::string>{"one", "new one", "new two", "two", "three", "four", "five"}));
  EXPECT_EQ(linenumber(other, other.currentline), 2);

  // A file that is not in memory comes from disk.
  directory.write("disk.txt", "from disk\n");
  // The first merge made five lines seven, so this is the last one.
  run(":7");
  EXPECT_EQ(run("MERGE disk.txt"), 0);
  EXPECT_EQ(lines().back(), "from disk");
  // The file read from disk does not stay in memory after the merge.
  EXPECT_EQ(filecount(editor), 2);

  editor.messages.queue.clear();
  EXPECT_EQ(run("MERGE"), 5);
  EXPECT_EQ(messages(), std::vector<std::string>{"E:MERGE needs the name of a file"});
}

}  // namespace
}  // namespace ostrel::testing
