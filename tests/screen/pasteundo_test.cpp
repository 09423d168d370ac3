// A paste is one step: UNDO takes every line of it back, REDO puts them again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/editor.h"
#include "screen/paste.h"
#include "store/journal.h"
#include "store/linestore.h"
#include "testfiles.h"

namespace ostrel {
namespace {

using testing::addfile;
using testing::lineat;
using testing::linesof;

TEST(PasteUndo, APasteIsTakenBackWholeAndPutAgain) {
  Editor editor;
  FileBlock* current = nullptr;
  FileBlock& file = addfile(editor, current, {"one", "three", "five"});
  // The journal has to be running before the paste, or there would be nothing to take back.
  startjournal(file);
  const std::vector<std::string> before = linesof(file);
  // The paste stands between beginturn and endturn, which bound what a single undostep takes back.
  beginturn(editor);
  LineRecord* line = lineat(file, 2);
  int column = 3;
  Message message;
  ASSERT_EQ(pastetext(file, line, column, "alpha\nbeta\n" + std::string(600, 'p') + "\ngamma", message), 0);
  endturn(editor);
  const std::vector<std::string> after = linesof(file);
  // Without a real change the comparisons after undo and redo would pass for nothing.
  ASSERT_NE(after, before);
  std::string label;
  std::size_t lines = 0;
  // One step must remove the added lines and also rejoin "three", which was split at column 3.
  ASSERT_EQ(undostep(file, 1, label, lines), 0);
  EXPECT_EQ(linesof(file), before);
  EXPECT_EQ(checkfile(file), "");
  ASSERT_EQ(redostep(file, label, lines), 0);
  EXPECT_EQ(linesof(file), after);
  EXPECT_EQ(checkfile(file), "");
}

}  // namespace
}  // namespace ostrel
