/*
 * Gives names to lines of a twenty-line file in memory, finds them again and checks return codes
 * and message texts. setpoint works on the current line from an operand such as ".a" or ".a OFF",
 * prefixpoint takes the bare name and the line, and gettarget reaches the result through a .name
 * target. The tests share one message buffer, which set and locate clear before their calls.
 */
#include "targets/points.h"

#include <gtest/gtest.h>

#include <string>

#include "targets/targets.h"
#include "core/editor.h"
#include "store/linestore.h"
#include "testfiles.h"
#include "store/linenumbers.h"

namespace ostrel {
namespace {

using testing::addfile;
using testing::lineat;

class NamedLines : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<std::string> lines;
    for (int i = 1; i <= 20; ++i) lines.push_back("line" + std::to_string(i));
    file = &addfile(editor, current, lines);
  }

  // setpoint takes no line of its own but names the current one, so the current line is moved
  // first.
  int set(const std::string& operand, int currentline) {
    file->currentline = lineat(*file, currentline);
    int position = 0;
    message.clear();
    return setpoint(editor, operand, position, current, message);
  }

  // The line a .name target reaches, or -1 with the message.
  int locate(const std::string& name) {
    const std::string text = "." + name;
    int position = 0;
    LineRecord* result = nullptr;
    message.clear();
    const int code = gettarget(text, position, *file, file->currentline, result, true, message);
    return code == 0 ? linenumber(*file, result) : -code;
  }

  Editor editor;
  FileBlock* current = nullptr;
  FileBlock* file = nullptr;
  Message message;
};

TEST_F(NamedLines, SetPointOperandsAreChecked) {
  struct Case { std::string operand; int rc; std::string message; };
  // The rows run on one file. Eight characters make the longest name accepted, nine are refused,
  // and a wrong word after the name is reported in upper case.
  const Case cases[] = {
      {"", 5, "No name supplied"},
      {"   ", 5, "No name supplied"},
      {"a", 5, "Incorrect token: a"},
      {"a b", 5, "Incorrect token: a"},
      {".", 5, "No name supplied"},
      {".abcdefghi", 5, "Name is too long: abcdefghi"},
      {".a ON", 5, "Incorrect token: ON"},
      {".a on", 5, "Incorrect token: ON"},
      {".zz OFF", 2, "Name not found: zz"},
      {".abcdefgh", 0, ""},
      {" .b  off", 2, "Name not found: b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operand);
    EXPECT_EQ(set(c.operand, 3), c.rc);
    EXPECT_EQ(message.str(), c.message);
  }
}

TEST_F(NamedLines, ANameIsSetFoundMovedAndRemoved) {
  ASSERT_EQ(set(".a", 5), 0);
  file->currentline = lineat(*file, 9);
  EXPECT_EQ(locate("a"), 5);

  EXPECT_EQ(set(".a", 7), 1) << "a name already on a line";
  ASSERT_EQ(editor.messages.queue.size(), 1u);
  EXPECT_EQ(editor.messages.queue[0].text, "Duplicate name");
  EXPECT_FALSE(editor.messages.queue[0].error);
  EXPECT_EQ(locate("a"), 5);

  // Unlike setpoint, prefixpoint moves a name that is already on a line.
  EXPECT_EQ(prefixpoint(*file, "a", lineat(*file, 12), message), 0);
  EXPECT_EQ(locate("a"), 12);
  EXPECT_EQ(findpoint(*file, "a"), 0) << "the freed slot is the first free one again";

  EXPECT_EQ(set(".a OFF", 1), 0);
  EXPECT_EQ(locate("a"), -2);
  EXPECT_EQ(message.str(), "Name not found");
}

TEST_F(NamedLines, NamesAreCaseSensitiveAndFifteenAtMost) {
  ASSERT_EQ(set(".A", 2), 0);
  ASSERT_EQ(set(".a", 3), 0);
  EXPECT_EQ(locate("A"), 2);
  EXPECT_EQ(locate("a"), 3);
  for (int i = 0; i < 13; ++i) ASSERT_EQ(set(".n" + std::to_string(i), 4), 0);
  EXPECT_EQ(set(".sixteen", 4), 5);
  EXPECT_EQ(message.str(), "All point names in use");
  EXPECT_EQ(prefixpoint(*file, "p", lineat(*file, 6), message), 5);
  EXPECT_EQ(message.str(), "All point names in use");
  EXPECT_EQ(prefixpoint(*file, "a", lineat(*file, 6), message), 0) << "a name moving keeps its slot";
  EXPECT_EQ(locate("a"), 6);
}

TEST_F(NamedLines, ADeletedNamedLineLeavesItsNameBehind) {
  ASSERT_EQ(set(".a", 5), 0);
  deletelines(*file, lineat(*file, 5), lineat(*file, 6));
  EXPECT_EQ(locate("a"), -2);
  EXPECT_EQ(message.str(), "Named line not found");
  // The code is 0, not the duplicate's 1, because no line holds the name any more.
  EXPECT_EQ(set(".a", 8), 0) << "the name is given again";
  EXPECT_EQ(locate("a"), 8);
  EXPECT_EQ(checkfile(*file), "");
}

TEST_F(NamedLines, TargetNamesAreChecked) {
  struct Case { std::string text; int rc; std::string message; };
  const Case cases[] = {
      {".", 5, "No name supplied"},
      {". ", 5, "No name supplied"},
      {".toolongname", 5, "Name is too long: toolongname"},
      {".nosuch", 2, "Name not found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    int position = 0;
    LineRecord* result = nullptr;
    Message m;
    EXPECT_EQ(gettarget(c.text, position, *file, file->currentline, result, true, m), c.rc);
    EXPECT_EQ(m.str(), c.message);
    // On failure the result is the starting line, not the null pointer passed in.
    EXPECT_EQ(result, file->currentline);
  }
  EXPECT_EQ(prefixpoint(*file, "", lineat(*file, 2), message), 5);
  EXPECT_EQ(message.str(), "No name supplied");
}

}  // namespace
}  // namespace ostrel
