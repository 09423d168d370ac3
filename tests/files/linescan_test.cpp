#include "files/linescan.h"

#include <gtest/gtest.h>

#include <string>

namespace ostrel {
namespace {

// The vector scan against the plain byte loop, for every length around the 16-byte steps
// and a terminator and tabs at every place.
TEST(LineScan, FindsTheEndAndCountsTheTabsBeforeItWhereverTheyStand) {
  for (std::size_t length = 0; length < 50; ++length) {
    for (std::size_t end = 0; end <= length; ++end) {
      for (const std::size_t tabevery : {std::size_t{0}, std::size_t{1}, std::size_t{5}, std::size_t{17}}) {
        std::string bytes(length, 'a');
        for (std::size_t i = 0; tabevery > 0 && i < length; i += tabevery) bytes[i] = '\t';
        if (end < length) bytes[end] = '\n';
        SCOPED_TRACE(std::to_string(length) + " bytes, end at " + std::to_string(end) + ", a tab every " +
                     std::to_string(tabevery));
        std::size_t count = 0;
        const char* last = nullptr;
        const char* stop = bytes.data() + length;
        for (const char* at = bytes.data(); at < bytes.data() + length; ++at) {
          if (*at == '\n') {
            stop = at;
            break;
          }
          if (*at == '\t') {
            ++count;
            last = at;
          }
        }
        ScannedTabs tabs;
        EXPECT_EQ(findlineend(bytes.data(), bytes.data() + length, '\n', tabs), stop);
        EXPECT_EQ(tabs.count, count);
        EXPECT_EQ(tabs.last, last);
      }
    }
  }
}

// A byte beyond ASCII is noted when it stands before the end, wherever that is among the
// 16-byte steps, and not when it stands after it.
TEST(LineScan, NotesAByteBeyondAsciiOnlyBeforeTheEnd) {
  for (std::size_t length = 1; length < 50; ++length) {
    for (std::size_t end = 0; end <= length; ++end) {
      for (std::size_t high = 0; high < length; ++high) {
        if (high == end) continue;
        std::string bytes(length, 'a');
        if (end < length) bytes[end] = '\n';
        bytes[high] = '\xC3';
        SCOPED_TRACE(std::to_string(length) + " bytes, end at " + std::to_string(end) + ", high byte at " +
                     std::to_string(high));
        ScannedTabs tabs;
        findlineend(bytes.data(), bytes.data() + length, '\n', tabs);
        EXPECT_EQ(tabs.high, high < end);
      }
    }
  }
}

}  // namespace
}  // namespace ostrel
