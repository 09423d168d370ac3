// EXTRACT through the scripted interpreter: the items, their stems and the
// rules of the item list.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "files/filesearch.h"
#include "scriptedfixture.h"
#include "testfiles.h"

namespace ostrel::testing {
namespace {

using ExtractTest = ScriptedRexxTest;

// One script first gives many settings values of their own and moves to a known line, then a
// single EXTRACT reads them back, so a stem filled from the wrong setting shows as a wrong value.
TEST_F(ExtractTest, EveryItemSetsItsStem) {
  const std::vector<std::string> setup = {
      "SET TRUNC 72",       "SET ZONE 1 72",   "SET CASE M I",      "SET HEX ON",         "SET TABS 10 5",
      "SET ALT 3 4",        "SET AUTOSAVE 20", "SET WRAP ON",       "SET NUMBER OFF",     "SET STREAM ON",
      "SET PREFIX ON RIGHT", "SET CURLINE M-2", "SET VERIFY 3 60",  "SET MSGMODE ON DELAY", ":3",
      "LOCATE /ve/",
  };
  std::vector<std::string> commands = setup;
  // EXTRACT must come last, since it reports the state the setup commands leave behind. Three
  // items show that item and stem can differ: "=" fills EQUALSIGN, "PF 3" fills PF3, and the
  // abbreviation HEL is answered with the full synonym HELP.
  commands.push_back(
      "EXTRACT /ALT/AUTOSAVE/CASE/COLUMN/CURLINE/CURSOR/=/EOL/FLSCREEN/FNAME/HEX/IMAGE/LENGTH/LINE/LSCREEN/"
      "MSGMODE/NBFILE/NUMBER/PF 3/PREFIX/RING/SCREEN/SIZE/STREAM/SYNONYM HEL/TABS/TARGET/TOL/TRUNC/VERIFY/"
      "VERSHIFT/WRAP/ZONE/");
  EXPECT_EQ(runscript(commands), 0);
  // One return code for each command the script sends: 16 of setup and the EXTRACT, so 17 zeros. A
  // setup command that fails is caught here and not only by a wrong value below.
  EXPECT_EQ(rexx.returncodes, std::vector<int>(setup.size() + 1, 0));

  // Element 0 of a stem counts the values after it. RING.0 is 2 with one file: the number of
  // files, then a line for that file, whose name is padded to 26 columns (8 characters and 18
  // blanks).
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"ALT.0", "2"}, {"ALT.1", "3"}, {"ALT.2", "4"},
      {"AUTOSAVE.0", "3"}, {"AUTOSAVE.1", "20"}, {"AUTOSAVE.2", "10001.@SV"}, {"AUTOSAVE.3", "3"},
      {"CASE.0", "2"}, {"CASE.1", "MIXED"}, {"CASE.2", "IGNORE"},
      {"COLUMN.0", "1"}, {"COLUMN.1", "1"},
      {"CURLINE.0", "4"}, {"CURLINE.1", "M-2"}, {"CURLINE.2", "-1"}, {"CURLINE.3", "five"}, {"CURLINE.4", "OFF"},
      {"CURSOR.0", "9"}, {"CURSOR.1", "-1"}, {"CURSOR.2", "-1"}, {"CURSOR.3", "-1"}, {"CURSOR.4", "-1"},
      {"CURSOR.5", "-1"}, {"CURSOR.6", "-1"}, {"CURSOR.7", "-1"}, {"CURSOR.8", "-1"}, {"CURSOR.9", "0"},
      {"EQUALSIGN.0", "1"}, {"EQUALSIGN.1", "MACRO scripted"},
      {"EOL.0", "1"}, {"EOL.1", "OFF"},
      {"FLSCREEN.0", "2"}, {"FLSCREEN.1", "0"}, {"FLSCREEN.2", "0"},
      {"FNAME.0", "5"}, {"FNAME.1", "test.txt"}, {"FNAME.2", ""}, {"FNAME.3", curdir()}, {"FNAME.4", "test"},
      {"FNAME.5", "txt"},
      {"HEX.0", "1"}, {"HEX.1", "ON"},
      {"IMAGE.0", "1"}, {"IMAGE.1", "ON"},
      {"LENGTH.0", "1"}, {"LENGTH.1", "4"},
      {"LINE.0", "1"}, {"LINE.1", "5"},
      {"LSCREEN.0", "6"}, {"LSCREEN.1", "0"}, {"LSCREEN.2", "0"}, {"LSCREEN.3", "0"}, {"LSCREEN.4", "0"},
      {"LSCREEN.5", "0"}, {"LSCREEN.6", "0"},
      {"MSGMODE.0", "2"}, {"MSGMODE.1", "ON"}, {"MSGMODE.2", "DELAY"},
      {"NBFILE.0", "1"}, {"NBFILE.1", "1"},
      {"NUMBER.0", "1"}, {"NUMBER.1", "OFF"},
      {"PF3.0", "2"}, {"PF3.1", "BEFORE"}, {"PF3.2", "Quit"},
      {"PREFIX.0", "2"}, {"PREFIX.1", "ON"}, {"PREFIX.2", "RIGHT"},
      {"RING.0", "2"}, {"RING.1", "1"}, {"RING.2", "test.txt" + std::string(18, ' ') + " Trunc=72 Size=10 Line=5"},
      {"SCREEN.0", "1"}, {"SCREEN.1", "1"},
      {"SIZE.0", "1"}, {"SIZE.1", "10"},
      {"STREAM.0", "1"}, {"STREAM.1", "ON"},
      {"SYNONYM.0", "3"}, {"SYNONYM.1", "HELP"}, {"SYNONYM.2", "3"}, {"SYNONYM.3", "MACRO help"},
      {"TABS.0", "1"}, {"TABS.1", "5 10"},
      {"TARGET.0", "4"}, {"TARGET.1", "5"}, {"TARGET.2", "2"}, {"TARGET.3", "5"}, {"TARGET.4", "3"},
      {"TOL.0", "1"}, {"TOL.1", "OFF"},
      {"TRUNC.0", "1"}, {"TRUNC.1", "72"},
      {"VERIFY.0", "2"}, {"VERIFY.1", "OFF"}, {"VERIFY.2", "3 60"},
      {"VERSHIFT.0", "1"}, {"VERSHIFT.1", "0"},
      {"WRAP.0", "1"}, {"WRAP.1", "ON"},
      {"ZONE.0", "2"}, {"ZONE.1", "1"}, {"ZONE.2", "72"},
  };
  for (const auto& [name, value] : expected) {
    SCOPED_TRACE(name);
    EXPECT_EQ(variable(name), value);
  }
  // The loop finds missing or wrong variables; equal sizes then show that nothing beyond the table
  // was stored.
  EXPECT_EQ(rexx.variables.size(), expected.size());
}

// The character after the command word is the delimiter, whatever it is. Items are handled from
// left to right, and the first bad one ends the command with its code.
TEST_F(ExtractTest, TheItemListAndItsErrors) {
  struct Case {
    const char* command;
    int result;
    std::vector<std::string> messages;
    // Names in the order they are set, including those stored before an item failed.
    std::vector<std::string> stored;
  };
  // An unknown item gives 2 and a bad or missing argument gives 5. In /TRUNC/XYZ/ZONE/ the TRUNC
  // values stay, XYZ fails and ZONE is not reached. An empty item, as in //TRUNC/, is an error,
  // but blanks behind the last delimiter are not. FK2 fills the stem PF2, and PF 11, a key with no
  // definition, sets just its count.
  const Case cases[] = {
      {"EXTRACT /TRUNC/ZONE/", 0, {}, {"TRUNC.0", "TRUNC.1", "ZONE.0", "ZONE.1", "ZONE.2"}},
      {"extract :size:", 0, {}, {"SIZE.0", "SIZE.1"}},
      {"EXT ,trunc", 0, {}, {"TRUNC.0", "TRUNC.1"}},         // no closing delimiter
      {"EXTRACT /TRUNC/   ", 0, {}, {"TRUNC.0", "TRUNC.1"}},  // blanks behind the last item
      {"EXTRACT /", 0, {}, {}},
      {"EXTRACT", 0, {}, {}},
      // Without a delimiter the first character is one: the item is RUNC.
      {"EXTRACT TRUNC", 2, {"E:Unknown EXTRACT command"}, {}},
      {"EXTRACT /TRUNC/XYZ/ZONE/", 2, {"E:Unknown EXTRACT command"}, {"TRUNC.0", "TRUNC.1"}},
      {"EXTRACT //TRUNC/", 2, {"E:Unknown EXTRACT command"}, {}},
      {"EXTRACT /T/", 2, {"E:Unknown EXTRACT command"}, {}},
      {"EXTRACT /SCALE/PAUSE/", 2, {"E:Unknown EXTRACT command"}, {}},
      {"EXTRACT /VERSION/", 2, {"E:Unknown EXTRACT command"}, {}},
      {"EXTRACT /PF 41/", 5, {"E:Not a valid PF number: 41"}, {}},
      {"EXTRACT /PF x/", 5, {"E:Not a valid PF number: X"}, {}},
      {"EXTRACT /PF 0/", 5, {"E:Not a valid PF number: 0"}, {}},
      {"EXTRACT /FK2/", 0, {}, {"PF2.0", "PF2.1", "PF2.2"}},
      {"EXTRACT /PF 11/", 0, {}, {"PF11.0"}},
      {"EXTRACT /SYNONYM/", 5, {"E:Synonym name not specified"}, {}},
      {"EXTRACT /SYNONYM */", 5, {"E:SYNONYM * not implemented"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    // The rows share one editor and one interpreter, so what an earlier row left is cleared before
    // the next is judged.
    clearmessages();
    rexx.storedorder.clear();
    rexx.returncodes.clear();
    runscript({c.command});
    EXPECT_EQ(rexx.returncodes, std::vector<int>{c.result});
    EXPECT_EQ(messages(), c.messages);
    EXPECT_EQ(rexx.storedorder, c.stored);
  }
}

TEST_F(ExtractTest, PfRingAndSynonymDescribeMoreThanOneValue) {
  addfile(editor, current, {"a", "b"}, "second.txt");
  // The synonym is XY, with 2 as its shortest abbreviation and the rest of the line as its
  // command. Both SYNONYM items write the same stem, so XYZ is asked for first and XY must
  // overwrite it.
  runscript({"SET SYNONYM XY 2 SET TRUNC 9", "EXTRACT /PF/RING/SYNONYM XYZ/SYNONYM XY/"});
  EXPECT_EQ(rexx.returncodes.back(), 0);
  // Every key: the defined ones with their text, the others with no values.
  EXPECT_EQ(variable("PF1.0"), "2");
  EXPECT_EQ(variable("PF1.2"), "Help");
  EXPECT_EQ(variable("PF40.0"), "0");
  // "<unset>" is what a name that was not stored reads as, which tells it from a variable holding
  // an empty text.
  EXPECT_EQ(variable("PF40.1"), "<unset>");
  // The ring from the current file on.
  EXPECT_EQ(variable("RING.0"), "3");
  // Two files in the ring, so RING.0 is 3: this number and a line for each file.
  EXPECT_EQ(variable("RING.1"), "2");
  EXPECT_EQ(variable("RING.2").substr(0, 26), "second.txt" + std::string(16, ' '));
  EXPECT_EQ(variable("RING.3").substr(0, 9), "test.txt ");
  EXPECT_EQ(variable("RING.4"), "<unset>");
  // The last SYNONYM item wins: XY is a synonym of its own.
  EXPECT_EQ(variable("SYNONYM.1"), "XY");
  EXPECT_EQ(variable("SYNONYM.2"), "2");
  EXPECT_EQ(variable("SYNONYM.3"), "SET TRUNC 9");
  // Without this the SYNONYM values of the first script could pass for those of the second.
  rexx.variables.clear();
  runscript({"EXTRACT /SYNONYM XYZ/"});
  // XYZ is no abbreviation of XY: the name comes back as given.
  EXPECT_EQ(variable("SYNONYM.1"), "XYZ");
  // With no synonym found, the word stands as its own definition, and the length given is 3, as
  // long as XYZ itself.
  EXPECT_EQ(variable("SYNONYM.2"), "3");
  EXPECT_EQ(variable("SYNONYM.3"), "XYZ");
}

TEST_F(ExtractTest, AVariableTheInterpreterRefusesIsReportedAndTheRestAreSet) {
  // The refused name lies in the middle of the list: TRUNC.0 comes before it and the ZONE values
  // after it, so both sides of the failure are checked.
  rexx.refusednames = {"TRUNC.1"};
  ::testing::internal::CaptureStderr();
  runscript({"EXTRACT /TRUNC/ZONE/"});
  // The refusal is reported on the standard error stream and not in the command's result, which
  // stays 0.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "rexxstore, rc = 8 from RxVar\n");
  EXPECT_EQ(rexx.returncodes, std::vector<int>{0});
  EXPECT_EQ(variable("TRUNC.0"), "1");
  EXPECT_EQ(variable("ZONE.2"), "511");
}

}  // namespace
}  // namespace ostrel::testing
