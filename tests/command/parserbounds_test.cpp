// Every parser against many short texts made of the characters that mean
// something to them. Each text lives in a heap block of exactly its size, so
// a read past its end is caught by the address sanitizer build.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "core/counts.h"
#include "core/hexstrings.h"
#include "targets/points.h"
#include "command/screenrow.h"
#include "targets/targets.h"
#include "core/words.h"
#include "core/editor.h"
#include "store/linestore.h"
#include "testfiles.h"

namespace ostrel {
namespace {

// Each random text is given to every parser here from several start positions. A parser passes if
// it leaves its position between 0 and the text's length, whatever it made of the characters.
TEST(ParserBounds, NoTextMakesAParserLeaveItsText) {
  Editor editor;
  FileBlock* current = nullptr;
  FileBlock& file = testing::addfile(editor, current, {"abc", "x'41'", "", "AB  ", "~~~~"});
  file.currentline = testing::lineat(file, 2);
  // The array ends in two zero bytes, the written \x00 and the literal's own terminator.
  // Subtracting 1 from sizeof drops only the terminator, so a zero byte can still turn up inside a
  // text.
  const char alphabet[] = " /~+-:.*0123456789xX'aAMmoOfF\t\x80\x00";
  // The fixed seed gives the same texts on every run, so a failure can be repeated.
  std::mt19937 random(20240611);
  for (int round = 0; round < 20000; ++round) {
    const std::size_t length = random() % 12;
    std::unique_ptr<char[]> block(new char[length == 0 ? 1 : length]);
    for (std::size_t i = 0; i < length; ++i) block[i] = alphabet[random() % (sizeof alphabet - 1)];
    const std::string_view text(block.get(), length);
    const int end = static_cast<int>(length);
    // The periods 2, 3 and 5 share no factor, so every 30 rounds go through all eight combinations
    // of the three flags.
    file.hex = round % 2 == 0;
    file.stream = round % 3 == 0;
    file.caseignore = round % 5 == 0;
    SCOPED_TRACE(std::string(text));
    // The start runs from one before the text to one past its end, so parsers must also bring a
    // bad position back into range.
    for (int start = -1; start <= end + 1; ++start) {
      Message message;
      auto check = [&](int position) {
        ASSERT_GE(position, 0);
        ASSERT_LE(position, end);
      };
      int p = start;
      skipblanks(text, p), check(p);
      p = start, skipword(text, p), check(p);
      p = start, nextword(text, p), check(p);
      p = start, cmdword(text, p), check(p);
      int count = 0;
      p = start, getcount(count, text, p, message), check(p);
      int32_t longcount = 0;
      p = start, getlcount(longcount, text, p, message), check(p);
      std::string out;
      p = start, hexstring(out, text, p), check(p);
      char delimiter = ' ';
      p = start, delimstring(out, delimiter, text, p, file.hex), check(p);
      delimiter = '/';
      p = start, delimstring(out, delimiter, text, p, true), check(p);
      // Starts as null so that the check below proves gettarget sets a line even when the text is
      // no target.
      LineRecord* result = nullptr;
      p = start, gettarget(text, p, file, file.currentline, result, true, message), check(p);
      ASSERT_NE(result, nullptr);
      p = start, gettarget(text, p, file, file.currentline, result, false, message), check(p);
      p = start, getcoltarget(text, p, file, file.currentline, result, message), check(p);
      ASSERT_NE(result, nullptr);
      p = start, pointline(text, p, file, result, message), check(p);
      if (round % 7 == 0) {
        p = start, setpoint(editor, text, p, current, message), check(p);
      }
    }
    int row = 0;
    RowSetting form;
    Message message;
    screenrow(0, 24, text, row, form, message);
  }
  // The same file served all rounds, so its structure is checked once at the end.
  EXPECT_EQ(checkfile(file), "");
}

}  // namespace
}  // namespace ostrel
