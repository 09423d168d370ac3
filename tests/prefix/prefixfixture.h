// An editing screen whose prefix fields a test fills as a user types them,
// then ends the turn as the main loop does: the fields read into the queue,
// the queue run, every screen drawn again (with the pending marks).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/editor.h"
#include "prefix/pprefix.h"
#include "prefix/prefixqueue.h"
#include "screen/logicalscreen.h"
#include "screenfixture.h"
#include "store/fileblock.h"
#include "store/linenumbers.h"
#include "store/linestore.h"
#include "testfiles.h"

namespace ostrel::testing {

// "l1" ... "ln".
inline std::vector<std::string> numberedlines(int count) {
  std::vector<std::string> lines;
  for (int i = 1; i <= count; ++i) lines.push_back("l" + std::to_string(i));
  return lines;
}

class PrefixScreen {
 public:
  explicit PrefixScreen(std::vector<std::string> lines = numberedlines(10)) : f(lines) { draw(); }

  // Every screen drawn as a turn of the main loop draws it.
  void draw() {
    for (auto& screen : f.editor.screens) {
      if (screen->file != nullptr) screen->file->prefixpending = 0;
      for (auto& text : screen->prefixtexts) text.fill(' ');
    }
    f.draw();
  }

  // The row on which line n (0 is Top-of-File) was drawn, or -1.
  int rowof(int n, std::size_t screenindex = 0) {
    LogicalScreen& s = f.screen(screenindex);
    LineRecord* line = s.firstline;
    for (int row = s.firstlinerow; row <= s.lastlinerow && line != nullptr; ++row) {
      if (s.rowsegment[static_cast<std::size_t>(row)] != 1 || row == s.scalerowdrawn || row == s.tabrowdrawn) continue;
      if (linenumber(*s.file, line) == n) return row;
      line = line->next;
    }
    return -1;
  }

  // Types the text into the prefix field of line n.
  void type(int n, const std::string& text, std::size_t screenindex = 0) {
    const int row = rowof(n, screenindex);
    ASSERT_GE(row, 0) << "line " << n << " is not on the screen";
    auto& field = f.screen(screenindex).prefixtexts[static_cast<std::size_t>(row)];
    field.fill(' ');
    for (std::size_t i = 0; i < text.size() && i < field.size(); ++i) field[i] = text[i];
  }

  struct Result {
    int rc;
    std::string message;
  };

  // Ends the turn: fields read, queue run, line store checked, screens drawn again.
  Result enter() {
    FileBlock& file = f.file();
    readprefix(f.editor, file, *screenof(file.screenchain));
    Message message;
    const int rc = pprefix(file, message);
    EXPECT_EQ(checkfile(file), "");
    draw();
    return {rc, message.str()};
  }

  // Types the fields (line, text) and ends the turn.
  Result enter(const std::vector<std::pair<int, std::string>>& fields) {
    for (const auto& [line, text] : fields) type(line, text);
    return enter();
  }

  std::vector<std::string> lines() const { return linesof(*f.current); }

  // The queued messages, "E:" for errors, and the queue emptied.
  std::vector<std::string> messages() {
    std::vector<std::string> texts;
    for (const PostedMessage& m : f.editor.messages.queue) texts.push_back((m.error ? "E:" : "I:") + m.text);
    f.editor.messages.queue.clear();
    return texts;
  }

  // The text of the prefix field of line n as drawn, and as the next turn reads it.
  std::string shownfield(int n) { return f.rowtext(rowof(n), 0, 5); }
  std::string readfield(int n) {
    const auto& field = f.screen().prefixtexts[static_cast<std::size_t>(rowof(n))];
    return std::string(field.begin(), field.end());
  }

  ScreenFixture f;
};

class PrefixTest : public ::testing::Test, public PrefixScreen {
 protected:
  using PrefixScreen::PrefixScreen;
};

}  // namespace ostrel::testing
