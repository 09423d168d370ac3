/*
 * Scripts the keys, has askrecoveronscreen put its question on a test screen, and checks the
 * answer character, the beeps and the rows shown. Keys are pushed before the call, since the call
 * returns only with an answer.
 */
#include "session/recoverprompt.h"

#include <gtest/gtest.h>

#include "devices/pckeys.h"
#include "screenfixture.h"

namespace ostrel {
namespace {

constexpr std::string_view kQuestion =
    "Unsaved changes of notes.txt from 2027-01-03 07:57 (3 turns) were found: R recover, D discard, K keep and "
    "ask again later";

TEST(RecoverPrompt, TakesOnlyItsAnswersAndEscKeeps) {
  struct Case {
    std::vector<KeyStroke> keys;
    char answer;
    int beeps;
  };
  const Case cases[] = {
      {{pc::typed('r')}, 'R', 0},
      {{pc::typed('D')}, 'D', 0},
      {{pc::typed('k')}, 'K', 0},
      {{pc::kEscape}, 'K', 0},
      {{pc::typed('y'), pc::kEnter, pc::typed('R')}, 'R', 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    testing::ScreenFixture f;
    for (KeyStroke key : c.keys) f.keyboard.push(key);
    // Taken just before the call, so beeps from setting up the screen are not counted. In the last
    // case 'y' and Enter are refused with a beep each and 'R' is accepted, which makes 2.
    const int beepsbefore = f.port.beeps;
    EXPECT_EQ(askrecoveronscreen(f.editor, kQuestion), c.answer);
    EXPECT_EQ(f.port.beeps - beepsbefore, c.beeps);
  }
}

// What was found on the first rows, the answers after it, broken at blanks: nothing of
// the question is cut off at any width.
TEST(RecoverPrompt, TheWholeQuestionIsShownAtAnyWidth) {
  for (int columns : {40, 80, 200}) {
    SCOPED_TRACE(columns);
    testing::ScreenFixture f({"one"}, 25, columns);
    f.keyboard.push(pc::kEscape);
    askrecoveronscreen(f.editor, kQuestion);
    std::string shown;
    for (int row = 0; row < 6; ++row) {
      std::string text = f.port.rowtext(row);
      // On a row of blanks find_last_not_of gives npos, and npos + 1 is 0, so the whole row is
      // erased and the loop ends there.
      text.erase(text.find_last_not_of(' ') + 1);
      if (text.empty()) break;
      EXPECT_LT(static_cast<int>(text.size()), columns);
      shown += (shown.empty() ? "" : " ") + text;
    }
    EXPECT_EQ(shown, kQuestion);
    if (columns < static_cast<int>(kQuestion.size())) {
      EXPECT_EQ(f.port.rowtext(0).rfind("Unsaved changes of notes.txt", 0), 0u);
    }
  }
}

TEST(RecoverPrompt, NobodyToAskWithoutADisplayKeeps) {
  Editor editor;
  EXPECT_EQ(askrecoveronscreen(editor, "question"), 'K');
}

}  // namespace
}  // namespace ostrel
