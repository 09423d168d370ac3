// A line longer than a line may be in memory is held as pieces that are written back
// joined. An edit of a piece that would push text past the piece's end is refused with
// code 5 and changes nothing, so the line on disk never loses text from its middle; an
// edit that fits (or shortens the piece) is written back inside the whole line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../files/diskfixture.h"
#include "dispatchfixture.h"
#include "store/pieces.h"

namespace ostrel::testing {
namespace {

const std::string kRefused = std::string("E:") + std::string(kPieceCutMessage);

class LongLines : public DispatchTest {
 protected:
  // Edits the bytes as a file of its own, runs the commands (each must give its code) and
  // files it; the bytes on disk afterwards.
  struct Step {
    std::string command;
    int rc = 0;
  };
  std::string edited(const std::string& bytes, const std::vector<Step>& steps, bool utf8 = false) {
    editor.devices.utf8locale = utf8;
    const std::string path = dir / "long.txt";
    writebytes(path, bytes);
    EXPECT_EQ(run("EDIT " + path), 0) << lastmessage();
    clearmessages();
    for (const Step& step : steps) EXPECT_EQ(run(step.command), step.rc) << step.command << ": " << lastmessage();
    refused = messages();
    EXPECT_EQ(run("FILE"), 0) << lastmessage();
    return readbytes(path);
  }
  bool wasrefused() const {
    for (const std::string& text : refused) {
      if (text == kRefused) return true;
    }
    return false;
  }
  ScratchDir dir;
  std::vector<std::string> refused;  // the messages of the steps
};

const std::string kIssueLine = std::string(300, 'a') + " key " + std::string(400, 'b');
const std::string kZi = "\xE5\xAD\x97";  // 字, two columns

std::string repeated(const std::string& unit, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += unit;
  return text;
}

TEST_F(LongLines, AnEditThatWouldCutAPieceIsRefusedAndTheFileKeepsEveryByte) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<Step> steps;
    bool utf8;
  };
  const std::string full(600, 'p');
  const std::string cjk = repeated(kZi, 300) + "\n";  // 600 columns: a first piece of 510
  const Case cases[] = {
      {"CHANGE that lengthens a full piece", kIssueLine + "\n", {{":1"}, {"CHANGE /key/keys/", 5}}, false},
      {"CHANGE over every line, one of them a full piece", "x key\n" + kIssueLine + "\n",
       {{":1"}, {"CHANGE /key/keys/ * *", 5}}, false},
      {"CINSERT into a full piece", full + "\n", {{":1"}, {"CLOCATE :10"}, {"CINSERT xyz", 5}}, false},
      {"COVERLAY past a piece's end", full + "\n", {{":1"}, {"CLOCATE :510"}, {"COVERLAY xyz", 5}}, false},
      {"CREPLACE past a piece's end", full + "\n", {{":1"}, {"CLOCATE :510"}, {"CREPLACE xyz", 5}}, false},
      {"CHANGE that widens a CJK piece", cjk, {{":1"}, {"CHANGE /" + kZi + "/" + kZi + kZi + "/", 5}}, true},
      {"CINSERT into a CJK piece", cjk, {{":1"}, {"CLOCATE :3"}, {"CINSERT " + kZi, 5}}, true},
      {"CHANGE of the last piece past its end", full + "\n",
       {{":2"}, {"CHANGE /p/" + std::string(450, 'q') + "/", 5}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(edited(c.bytes, c.steps, c.utf8), c.bytes);
    EXPECT_TRUE(wasrefused());
  }
}

TEST_F(LongLines, AnEditThatFitsItsPieceIsWrittenInsideTheWholeLine) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<Step> steps;
    std::string after;
    bool utf8 = false;
  };
  const std::string full(600, 'p');
  const std::string blanksatend = std::string(509, 'x') + "   " + std::string(100, 'y') + "\n";
  const Case cases[] = {
      {"CHANGE that shortens a full piece", kIssueLine + "\n", {{":1"}, {"CHANGE /key/k/"}},
       std::string(300, 'a') + " k " + std::string(400, 'b') + "\n"},
      {"CHANGE that lengthens the short last piece", full + "\n", {{":2"}, {"CHANGE /p/qq/"}},
       std::string(511, 'p') + "qq" + std::string(88, 'p') + "\n"},
      {"a piece ending in blanks keeps them", blanksatend, {{":1"}, {"CHANGE /x/z/"}},
       "z" + blanksatend.substr(1)},
      {"SPLIT of a piece: the rest still runs on into the next piece", full + "\n", {{":1"}, {"SPLIT 100"}},
       std::string(99, 'p') + "\n" + std::string(501, 'p') + "\n"},
      {"SPLIT at a piece's end", full + "\n", {{":1"}, {"SPLIT 600"}}, std::string(511, 'p') + "\n" + std::string(89, 'p') + "\n"},
      {"SPLIT then JOIN of pieces spills and keeps the text", full + "\n", {{":1"}, {"SPLIT 100"}, {"JOIN"}},
       std::string(99, 'p') + " " + std::string(411, 'p') + "\n" + std::string(90, 'p') + "\n"},
      {"JOIN of a line with the piece after it", "head\n" + std::string(520, 'r') + "\n",
       {{":2"}, {"CHANGE /rrrrrrrrrr//"}, {":1"}, {"JOIN"}}, "head " + std::string(510, 'r') + "\n"},
      {"CHANGE of a CJK piece with room", repeated(kZi, 300) + "\n", {{":2"}, {"CHANGE /" + kZi + "/ab/"}},
       repeated(kZi, 255) + "ab" + repeated(kZi, 44) + "\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(edited(c.bytes, c.steps, c.utf8), c.after);
    EXPECT_FALSE(wasrefused());
  }
}

// SORT puts pieces in another order: each is then written as the line it is shown as, and
// never glued to a piece of another line; a piece that still follows its own stays joined.
TEST_F(LongLines, SortedPiecesAreWrittenAsTheLinesTheyAreShownAs) {
  const std::string a(511, 'a');
  const std::string b(511, 'b');
  const std::string c(89, 'c');
  const std::string d(89, 'd');
  EXPECT_EQ(edited(a + c + "\n" + b + d + "\n", {{":1"}, {"SORT * A 1 1"}}), a + "\n" + b + "\n" + c + "\n" + d + "\n");
  const std::string y(511, 'y');
  const std::string x(89, 'x');
  EXPECT_EQ(edited("z\n" + y + x + "\n", {{":1"}, {"SORT * D 1 1"}}), "z\n" + y + x + "\n");
  // Undone, the order and the joins come back.
  EXPECT_EQ(edited(a + c + "\n" + b + d + "\n", {{":1"}, {"SORT * A 1 1"}, {"UNDO"}}),
            a + c + "\n" + b + d + "\n");
}

// A minified script of one long line: a change that lengthens every piece is refused
// whole; one that shortens them changes every occurrence that lies inside a piece and
// nothing else.
TEST_F(LongLines, AMinifiedScriptLineLosesNothingUnderManyChanges) {
  std::string script;
  for (int i = 0; script.size() < 17000; ++i) {
    script += "f" + std::to_string(i) + "(a, b, {open_membership:" + std::to_string(i % 7) + "});";
  }
  const std::string bytes = script + "\n";
  EXPECT_EQ(edited(bytes, {{":1"}, {"CHANGE /, /,  / * *", 5}}), bytes);
  EXPECT_TRUE(wasrefused());

  const std::string shorter = edited(bytes, {{":1"}, {"CHANGE /, /,/ * *"}});
  EXPECT_FALSE(wasrefused());
  auto squeezed = [](std::string text) {
    for (std::size_t at; (at = text.find(", ")) != std::string::npos;) text.erase(at + 1, 1);
    return text;
  };
  EXPECT_EQ(squeezed(shorter), squeezed(bytes));
  // Only an occurrence across two pieces is left as it was.
  std::size_t left = 0;
  for (std::size_t at = 0; (at = shorter.find(", ", at)) != std::string::npos; ++at) ++left;
  EXPECT_LE(left, script.size() / 511);
  EXPECT_LT(shorter.size(), bytes.size());
}

}  // namespace
}  // namespace ostrel::testing
