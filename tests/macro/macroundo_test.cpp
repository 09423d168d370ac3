// UNDO sent by a macro takes back the macro's own last command; typed
// afterwards, UNDO takes back the whole turn, macro and all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dispatchfixture.h"
#include "macro/macrocommand.h"
#include "macrofiles.h"
#include "store/journal.h"
#include "store/linenumbers.h"
#include "store/linestore.h"

namespace ostrel::testing {
namespace {

class MacroUndo : public DispatchTest {
 protected:
  MacroUndo() {
    installmacros(editor);
    MacroDirectory::trustin(editor);
    startjournal(file());
  }
  int turn(const std::string& text) {
    beginturn(editor);
    const int code = run(text);
    endturn(editor);
    EXPECT_EQ(checkfile(file()), "");
    return code;
  }
  MacroDirectory directory;
};

TEST_F(MacroUndo, AMacrosUndoTakesBackItsLastChangingCommandAndTheTurnIsOneStep) {
  const std::vector<std::string> before = linesof(file());
  directory.write("edits.mac",
                  ":2\nCHANGE /two/2/\n:3\nCHANGE /three/3/\nLOCATE :4\nUNDO\n:4\nCHANGE /four/4/\n"
                  "MACRO inner\nUNDO\n");
  directory.write("inner.mac", ":5\nCHANGE /five/5/\n:6\nCHANGE /six/6/\n");
  EXPECT_EQ(turn("MACRO edits"), 0);
  std::vector<std::string> after = before;
  after[1] = "2";
  after[3] = "4";
  // The first UNDO took back CHANGE /three/3/ (LOCATE changed nothing); the
  // second the inner macro, both its changes, and where it left the current line.
  EXPECT_EQ(linesof(file()), after);
  EXPECT_EQ(linenumber(file(), file().currentline), 4);
  EXPECT_EQ(turn("UNDO"), 0);
  EXPECT_EQ(linesof(file()), before);
  EXPECT_EQ(turn("UNDO"), 4);
  EXPECT_EQ(turn("REDO"), 0);
  EXPECT_EQ(linesof(file()), after);
}

}  // namespace
}  // namespace ostrel::testing
