#include <gtest/gtest.h>

#include <string>

#include "command/resolve.h"
#include "command/synonyms.h"
#include "core/boundedtext.h"
#include "core/commandnames.h"
#include "core/commandstate.h"

namespace ostrel::testing {
namespace {

class ResolveTest : public ::testing::Test {
 protected:
  ResolveTest() {
    Message message;
    addsynonym(state, "DD", 1, "DELETE", message);
    addsynonym(state, "QQQ", 3, "QUERY", message);
    addsynonym(state, "MAC", 3, "MACRO", message);
    addsynonym(state, "CMD", 3, "COMMAND TOP", message);
    addsynonym(state, "LONG", 4, "LOCATE /" + std::string(500, 'x'), message);
  }
  CommandState state;
};

// Every command line is read once, the same way for a typed line and for a
// macro's command. Before the resolver the REXX command path had a reading of
// its own: after COMMAND it took the next word without cutting COMMAND off (the
// same word and operands), and after a synonym it kept the whole replaced text
// where the dispatcher cuts it to the command length. The dispatcher's reading
// is the one kept.
TEST_F(ResolveTest, SynonymsCommandAbbreviationsAndSymbolsGiveTheWordAndItsCode) {
  struct Case {
    const char* text;
    const char* word;
    int code;
  };
  const Case cases[] = {
      {"TOP", "TOP", 2},
      {"DOWN 3", "DOWN", 5},
      {"NEXT3", "NEXT", 5},
      {"N", "N", 5},
      {"QUI", "QUI", kNoMatch},
      {"DD 3", "DELETE", 10},           // a user synonym
      {"D 3", "DELETE", 10},            // its minimum is 1
      {"QQQ TRUNC", "QUERY", commandcode::kQuery},
      {"MAC X", "MACRO", commandcode::kMacro},
      {"HELP", "MACRO", commandcode::kMacro},  // a built-in synonym
      {"HEL X", "MACRO", commandcode::kMacro},
      {"MACRO HELP", "MACRO", commandcode::kMacro},  // no synonym after MACRO
      {"COMMAND HELP", "HELP", 34},     // nor after COMMAND
      {"COMMAND   DD 3", "DD", kNoMatch},
      {"COMMAND QUERY TRUNC", "QUERY", commandcode::kQuery},
      {"COMMAND", "", kNoMatch},
      {"CMD", "COMMAND", kNoMatch},    // a synonym's COMMAND is only a word
      {"COMMAND COMMAND TOP", "COMMAND", kNoMatch},
      {"5", "5", 21},
      {"-3", "-", 14},
      {"/abc/", "/", 19},
      {":7", ":", 33},
      {"~/x/", "~", 56},
      {"=", "=", commandcode::kEqual},
      {"=5", "=", commandcode::kEqual},
      {"*", "*", commandcode::kComment},
      {"* a remark", "*", commandcode::kComment},
      {"?", "?", 51},
      {"EXTRACT /SIZE/", "EXTRACT", commandcode::kExtract},
      {"MSG  hello", "MSG", commandcode::kMsg},
      {"EMSG", "EMSG", commandcode::kEmsg},
      {"NUMBER ON", "NUMBER", kNoMatch},  // a SET option, left to the dispatcher
      {"XYZZY A B", "XYZZY", kNoMatch},   // an implicit macro, left to the dispatcher
      {"", "", kNoMatch},
      {"   TOP", "TOP", 2},
      {"LONG yyyyyyyy", "LOCATE", 6},             // the replaced text is longer than a command
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const ResolvedCommand resolved = resolvecommand(state, c.text);
    EXPECT_EQ(resolved.word, c.word);
    EXPECT_EQ(resolved.code, c.code);
  }
}

TEST_F(ResolveTest, ASynonymsTextIsCutToTheCommandLengthAndCommandIsCutOff) {
  const ResolvedCommand longer = resolvecommand(state, "LONG yyyyyyyy");
  EXPECT_EQ(longer.text.size(), kCommandMax);
  EXPECT_EQ(longer.text.substr(0, 8), "LOCATE /");

  const ResolvedCommand prefixed = resolvecommand(state, "COMMAND   QUERY TRUNC");
  EXPECT_TRUE(prefixed.prefixed);
  EXPECT_EQ(prefixed.text, "QUERY TRUNC");
  EXPECT_EQ(prefixed.position, 5);
  EXPECT_FALSE(resolvecommand(state, "QQQ TRUNC").prefixed);
}

}  // namespace
}  // namespace ostrel::testing
