/*
 * Queues keys, lets asktrustonscreen put its question, and checks the answer, the row used and the
 * beeps. Keys that are no answer beep and are passed over until one is; letters count in either
 * case.
 */
#include "session/trustprompt.h"

#include <gtest/gtest.h>

#include "devices/pckeys.h"
#include "screenfixture.h"

namespace ostrel {
namespace {

TEST(TrustPrompt, AsksOnTheStartupRowAndTakesOnlyItsAnswers) {
  struct Case {
    std::vector<KeyStroke> keys;
    TrustAnswer answer;
    int beeps;
  };
  const Case cases[] = {
      {{pc::typed('y')}, TrustAnswer::Once, 0},
      {{pc::typed('A')}, TrustAnswer::Always, 0},
      {{pc::typed('n')}, TrustAnswer::No, 0},
      {{pc::kEscape}, TrustAnswer::No, 0},
      {{pc::typed('x'), pc::typed(' '), pc::typed('Y')}, TrustAnswer::Once, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    testing::ScreenFixture f;
    f.editor.startuprow = 16;
    for (KeyStroke key : c.keys) f.keyboard.push(key);
    // Taken before the call, so that beeps from setting up the fixture do not count.
    const int beepsbefore = f.port.beeps;
    EXPECT_EQ(asktrustonscreen(f.editor, "profile.mac in this directory is not trusted. Run it?"), c.answer);
    EXPECT_EQ(f.port.rowtext(16).substr(0, 53), "profile.mac in this directory is not trusted. Run it?");
    EXPECT_EQ(f.port.beeps - beepsbefore, c.beeps);
  }
}

TEST(TrustPrompt, NobodyToAskWithoutADisplay) {
  Editor editor;
  // NoAnswer differs from No: nobody was asked, so nobody refused.
  EXPECT_EQ(asktrustonscreen(editor, "question"), TrustAnswer::NoAnswer);
}

}  // namespace
}  // namespace ostrel
