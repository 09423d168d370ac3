#include "devices/terminal/titletext.h"

#include <gtest/gtest.h>

#include <string>

namespace ostrel::terminal {
namespace {

// A file name is the title as it is, but nothing in it can end the sequence or begin one.
TEST(TitleSequence, KeepsTheTextAndDropsWhatCouldWriteToTheTerminal) {
  const struct {
    const char* what;
    std::string text;
    std::string sequence;
  } cases[] = {
      {"a plain name", "small.txt", "\x1b]2;small.txt\x07"},
      {"changed", "small.txt *", "\x1b]2;small.txt *\x07"},
      {"UTF-8 kept", "caf\xc3\xa9.txt", "\x1b]2;caf\xc3\xa9.txt\x07"},
      {"an escape and a bell", "a\x1b]2;evil\x07z", "\x1b]2;a]2;evilz\x07"},
      {"line ends, tab, DEL", "a\nb\tc\x7f", "\x1b]2;abc\x07"},
      {"a C1 string terminator and CSI", "a\xc2\x9c" "b\xc2\x9b" "c", "\x1b]2;abc\x07"},
      {"a Latin-1 byte alone", "caf\xe9", "\x1b]2;caf\xe9\x07"},
      {"nothing", "", "\x1b]2;\x07"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(titlesequence(c.text), c.sequence);
  }
}

}  // namespace
}  // namespace ostrel::terminal
