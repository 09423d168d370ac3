// A READONLY file refuses every command that would change its lines in the
// same way: return code 12, "File is read-only", nothing changed (no line, no
// change count, no input mode or power typing, no file read or written).
#include <stdlib.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dispatchfixture.h"
#include "screen/cursorrequest.h"
#include "store/journal.h"

namespace ostrel {
namespace {

using testing::lineat;
using testing::linesof;

class ReadOnly : public testing::DispatchTest {
 protected:
  ReadOnly() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ostrel-readonly-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    dir = pattern;
    std::ofstream(dir + "/in.txt") << "got one\ngot two\n";
  }
  ~ReadOnly() override {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
  std::string dir;
};

TEST_F(ReadOnly, EveryCommandThatChangesLinesRefuses) {
  const std::vector<std::string> commands = {
      "INPUT sneaky", "INPUT", "AUTOIN", "POWERINP", "CHANGE /o/0/ * *", "GET " + dir + "/in.txt",
      "PUTD 2 " + dir + "/out.txt", "SORT * A", "SPLIT 2", "SPLIT CURSOR", "JOIN", "JOIN 2", "JOIN CURSOR",
      "SPLTJOIN", "CDELETE 1", "CINSERT x", "COVERLAY x", "CREPLACE x", "DELETE", "ADD", "RECOVER",
      "OVERLAY x", "UPPERCAS", "LOWERCAS", "UNDO", "REDO"};
  const std::vector<std::string> lines = {"one", "two", "three", "four", "five"};
  for (const std::string& command : commands) {
    SCOPED_TRACE(command);
    testing::addfile(editor, current, lines);  // a file of its own for each case
    file().currentline = lineat(file(), 3);
    notecursorline(file(), lineat(file(), 3), 3);
    startjournal(file());
    file().readonly = true;
    clearmessages();
    EXPECT_EQ(run(command), 12);
    EXPECT_EQ(messages(), (std::vector<std::string>{"E:File is read-only"}));
    EXPECT_EQ(linesof(file()), lines);
    EXPECT_EQ(file().changessincesave, 0);
    EXPECT_EQ(file().changessinceautosave, 0);
    EXPECT_FALSE(file().inputmode);
    EXPECT_FALSE(file().autoin);
    EXPECT_FALSE(file().powertyping);
    EXPECT_FALSE(std::filesystem::remove(dir + "/out.txt")) << "nothing is written";
    EXPECT_EQ(line, command) << "the refused command stays on the command line";
  }
}

}  // namespace
}  // namespace ostrel
