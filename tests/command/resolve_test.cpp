#include <gtest/gtest.h>

#include <string>

#include "command/resolve.h"
#include "command/synonyms.h"
#include "core/boundedtext.h"
#include "core/commandnames.h"
#include "core/commandstate.h"

namespace ostrel::testing {
namespace {

// What a reading of the command word decides: the word, its code, and the
// operands the handler is given (the text from the position on).
struct Reading {
  std::string word;
  int code;
  std::string operands;
  bool operator==(const Reading&) const = default;
};

Reading readingof(const ResolvedCommand& resolved) {
  return {resolved.word, resolved.code, resolved.text.substr(static_cast<std::size_t>(resolved.position))};
}

// The dispatcher's reading as it stood before the resolver.
Reading olddispatcher(const CommandState& state, std::string copy) {
  int position = 0;
  std::string word = cmdword(copy, position);
  if (word == "COMMAND") {
    copy.erase(0, static_cast<std::size_t>(position));
    ltrim(copy);
    position = 0;
    word = cmdword(copy, position);
  } else if (word != "MACRO") {
    std::string replacement;
    if (findsynonym(state, word, replacement) != 0) {
      copy = replacement + copy.substr(static_cast<std::size_t>(position));
      if (copy.size() > kCommandMax) copy.resize(kCommandMax);
      position = 0;
      word = cmdword(copy, position);
    }
  }
  return {word, lookupword(kCommandTable, word), copy.substr(static_cast<std::size_t>(position))};
}

// The REXX command path's own reading as it stood before the resolver.
Reading oldrexx(const CommandState& state, std::string looked) {
  int position = 0;
  std::string word = cmdword(looked, position);
  if (word == "COMMAND") {
    word = cmdword(looked, position);
  } else if (word != "MACRO") {
    std::string replacement;
    if (findsynonym(state, word, replacement) != 0) {
      looked = replacement + looked.substr(static_cast<std::size_t>(position));
      position = 0;
      word = cmdword(looked, position);
    }
  }
  return {word, lookupword(kCommandTable, word), looked.substr(static_cast<std::size_t>(position))};
}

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

// The two readings agreed on every line but two kinds: after COMMAND the REXX
// path took the next word without the blanks cut (the same word and operands,
// so no difference it could show), and after a synonym it kept the whole
// replaced text where the dispatcher cuts it to the command length. The
// dispatcher's reading is what runs; the resolver gives it.
TEST_F(ResolveTest, TheResolverReadsAsTheDispatcherAndTheRexxPathDifferedOnlyInTheSynonymCut) {
  struct Case {
    const char* text;
    const char* word;
    int code;
    bool rexxdiffered;
  };
  const Case cases[] = {
      {"TOP", "TOP", 2, false},
      {"DOWN 3", "DOWN", 5, false},
      {"NEXT3", "NEXT", 5, false},
      {"N", "N", 5, false},
      {"QUI", "QUI", kNoMatch, false},
      {"DD 3", "DELETE", 10, false},           // a user synonym
      {"D 3", "DELETE", 10, false},            // its minimum is 1
      {"QQQ TRUNC", "QUERY", commandcode::kQuery, false},
      {"MAC X", "MACRO", commandcode::kMacro, false},
      {"HELP", "MACRO", commandcode::kMacro, false},  // a built-in synonym
      {"HEL X", "MACRO", commandcode::kMacro, false},
      {"MACRO HELP", "MACRO", commandcode::kMacro, false},  // no synonym after MACRO
      {"COMMAND HELP", "HELP", 34, false},     // nor after COMMAND
      {"COMMAND   DD 3", "DD", kNoMatch, false},
      {"COMMAND QUERY TRUNC", "QUERY", commandcode::kQuery, false},
      {"COMMAND", "", kNoMatch, false},
      {"CMD", "COMMAND", kNoMatch, false},    // a synonym's COMMAND is only a word
      {"COMMAND COMMAND TOP", "COMMAND", kNoMatch, false},
      {"5", "5", 21, false},
      {"-3", "-", 14, false},
      {"/abc/", "/", 19, false},
      {":7", ":", 33, false},
      {"~/x/", "~", 56, false},
      {"=", "=", commandcode::kEqual, false},
      {"=5", "=", commandcode::kEqual, false},
      {"*", "*", commandcode::kComment, false},
      {"* a remark", "*", commandcode::kComment, false},
      {"?", "?", 51, false},
      {"EXTRACT /SIZE/", "EXTRACT", commandcode::kExtract, false},
      {"MSG  hello", "MSG", commandcode::kMsg, false},
      {"EMSG", "EMSG", commandcode::kEmsg, false},
      {"NUMBER ON", "NUMBER", kNoMatch, false},  // a SET option, left to the dispatcher
      {"XYZZY A B", "XYZZY", kNoMatch, false},   // an implicit macro, left to the dispatcher
      {"", "", kNoMatch, false},
      {"   TOP", "TOP", 2, false},
      {"LONG yyyyyyyy", "LOCATE", 6, true},             // the replaced text is longer than a command
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const ResolvedCommand resolved = resolvecommand(state, c.text);
    const Reading now = readingof(resolved);
    EXPECT_EQ(now.word, c.word);
    EXPECT_EQ(now.code, c.code);
    EXPECT_EQ(now, olddispatcher(state, c.text));
    EXPECT_EQ(now == oldrexx(state, c.text), !c.rexxdiffered);
  }
}

TEST_F(ResolveTest, ASynonymsTextIsCutToTheCommandLengthAndCommandIsCutOff) {
  const ResolvedCommand longer = resolvecommand(state, "LONG yyyyyyyy");
  EXPECT_EQ(longer.text.size(), kCommandMax);
  EXPECT_EQ(oldrexx(state, "LONG yyyyyyyy").operands.size(), 502 + 9u);

  const ResolvedCommand prefixed = resolvecommand(state, "COMMAND   QUERY TRUNC");
  EXPECT_TRUE(prefixed.prefixed);
  EXPECT_EQ(prefixed.text, "QUERY TRUNC");
  EXPECT_EQ(prefixed.position, 5);
  EXPECT_FALSE(resolvecommand(state, "QQQ TRUNC").prefixed);
}

}  // namespace
}  // namespace ostrel::testing
