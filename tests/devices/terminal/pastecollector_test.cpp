#include "devices/terminal/pastecollector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ostrel::terminal {
namespace {

// The bytes of a paste, however the reads cut them, up to the end sequence: escape
// sequences and line ends inside are text, what follows the end is kept for the keys.
TEST(PasteCollector, CollectsUpToTheEndSequenceWhereverTheReadsCutIt) {
  const std::string end = "\x1b[201~";
  const struct {
    const char* what;
    std::string bytes;
    std::string text;
    std::string rest;
  } cases[] = {
      {"three lines", "alpha\rbeta\rgamma" + end, "alpha\rbeta\rgamma", ""},
      {"keys typed after it", "x" + end + "\x1b[Aq", "x", "\x1b[Aq"},
      {"escape sequences and NUL inside", std::string("\x1b[A\x1b[20\0~", 9) + end, std::string("\x1b[A\x1b[20\0~", 9), ""},
      {"nothing pasted", end, "", ""},
  };
  for (const auto& c : cases) {
    for (const std::size_t size : {std::size_t{1}, std::size_t{2}, std::size_t{5}, std::size_t{4096}}) {
      SCOPED_TRACE(std::string(c.what) + ", reads of " + std::to_string(size));
      PasteCollector collector(end);
      bool finished = false;
      for (std::size_t at = 0; at < c.bytes.size() && !finished; at += size) {
        finished = collector.take(std::string_view(c.bytes).substr(at, size));
      }
      // Bytes after the end in later reads are not the paste's.
      EXPECT_TRUE(finished);
      EXPECT_TRUE(collector.take("more"));
      EXPECT_EQ(collector.text(), c.text);
      EXPECT_FALSE(collector.lost());
      if (size >= c.bytes.size()) {
        EXPECT_EQ(collector.rest(), c.rest);
      }
    }
  }
  PasteCollector open(end);
  EXPECT_FALSE(open.take("no end yet\x1b[201"));
  EXPECT_EQ(open.text(), "no end yet\x1b[201");
}

}  // namespace
}  // namespace ostrel::terminal
