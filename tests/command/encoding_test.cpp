// SET ENCODING, its refusals, QUERY ENCODING and EXTRACT /ENCODING/.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command/optiontable.h"
#include "core/words.h"
#include "core/textcolumns.h"
#include "core/variablestore.h"
#include "dispatchfixture.h"
#include "recordedvariables.h"
#include "store/linestore.h"
#include "testfiles.h"

namespace ostrel::testing {
namespace {

class EncodingTest : public DispatchTest {
 protected:
  // Every byte of every line, so that a command can be shown to have changed none.
  std::string bytesof() const {
    // The newline after each line makes line divisions count too: "ab", "c" and "a", "bc" would
    // otherwise give the same string.
    std::string all;
    for (const std::string& text : linesof(*current)) all += text + '\n';
    return all;
  }
};

// Runs one command per case on a new file and checks the result code, the encoding, the message
// and that the line bytes are the same as before.
TEST_F(EncodingTest, SetChangesOnlyHowTheBytesAreRead) {
  // On a refusal, after repeats before: a command that gives 5 must leave the encoding as it was.
  struct Case {
    const char* what;
    bool utf8locale;
    std::vector<std::string> lines;
    Encoding before;
    std::string command;
    int result;
    Encoding after;
    std::string message;  // the last message posted
  };
  const std::vector<std::string> valid = {"caf\xC3\xA9", "\xE4\xB8\xAD"};
  const std::vector<std::string> invalid = {"fine", "caf\xC3\xA9", "caf\xE9", "\xFF"};
  // Selecting a code page leaves the encoding at Bytes, even from Utf8, and needs neither valid
  // text nor a UTF-8 locale. A second word is read as the mark, so BYTES UTF8 is refused with the
  // BOM or NOBOM message, while a third word brings back the list of encodings.
  const Case cases[] = {
      {"UTF8 on valid text", true, valid, Encoding::Bytes, "SET ENCODING UTF8", 0, Encoding::Utf8, ""},
      {"the shortest form", true, valid, Encoding::Bytes, "ENC UTF8", 0, Encoding::Utf8, ""},
      {"BYTES", true, valid, Encoding::Utf8, "SET ENC BYTES", 0, Encoding::Bytes, ""},
      {"BYTES on invalid text", true, invalid, Encoding::Bytes, "SET ENC BYTES", 0, Encoding::Bytes, ""},
      {"UTF8 on invalid text names the first bad line", true, invalid, Encoding::Bytes, "SET ENC UTF8", 5,
       Encoding::Bytes, "E:Not valid UTF-8 at line 3: the file stays BYTES"},
      {"UTF8 under a locale that is not UTF-8", false, valid, Encoding::Bytes, "SET ENC UTF8", 5, Encoding::Bytes,
       "E:The locale is not UTF-8: the file stays BYTES"},
      {"no value", true, valid, Encoding::Utf8, "SET ENCODING", 5, Encoding::Utf8, "E:No ENCODING value supplied"},
      {"another value", true, valid, Encoding::Utf8, "SET ENCODING EBCDIC", 5, Encoding::Utf8,
       "E:ENCoding must be UTF8, BYTES, LATIN1, LATIN9, CP1252, CP437, CP850 or KOI8-R"},
      {"more than one value", true, valid, Encoding::Utf8, "SET ENCODING BYTES UTF8", 5, Encoding::Utf8,
       "E:The word after the ENCoding must be BOM or NOBOM"},
      {"a word after the mark", true, valid, Encoding::Utf8, "SET ENCODING UTF8 BOM X", 5, Encoding::Utf8,
       "E:ENCoding must be UTF8, BYTES, LATIN1, LATIN9, CP1252, CP437, CP850 or KOI8-R"},
      {"a code page on invalid text", true, invalid, Encoding::Bytes, "SET ENC LATIN1", 0, Encoding::Bytes, ""},
      {"a code page under any locale", false, valid, Encoding::Bytes, "SET ENC koi8-r", 0, Encoding::Bytes, ""},
      {"a code page over UTF-8 text", true, valid, Encoding::Utf8, "SET ENC CP1252", 0, Encoding::Bytes, ""},
      {"another code page on invalid text", true, invalid, Encoding::Bytes, "SET ENC LATIN9", 0,
       Encoding::Bytes, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    addfile(editor, current, c.lines, "enc.txt");
    editor.devices.utf8locale = c.utf8locale;
    // The starting encoding is set directly, not by command, so a case can begin in a state
    // whatever the checks of SET ENCODING would say.
    current->encoding = c.before;
    // Without this, a message left by an earlier case could be taken for one from this command,
    // and an expected empty message would prove nothing.
    clearmessages();
    const std::string before = bytesof();
    EXPECT_EQ(run(c.command), c.result);
    EXPECT_EQ(current->encoding, c.after);
    EXPECT_EQ(lastmessage(), c.message);
    EXPECT_EQ(bytesof(), before);
    EXPECT_EQ(checkfile(*current), "");
  }
}

// The byte-order mark: added or taken away by the word after the encoding, a change of the
// file only when it comes or goes; a refused encoding changes neither.
TEST_F(EncodingTest, BomAndNobomAddOrTakeAwayTheMark) {
  // Here bom and after are the mark before and after the command, and changes is how far the
  // file's count of unsaved changes must rise.
  struct Case {
    const char* what;
    bool bom;
    std::string command;
    int result;
    bool after;
    int changes;
  };
  // The mark does not depend on UTF8: BYTES NOBOM removes it and plain BYTES keeps it. Asking for
  // a mark that is already there counts no change.
  const Case cases[] = {
      {"added", false, "SET ENCODING UTF8 BOM", 0, true, 1},
      {"taken away", true, "SET ENC UTF8 NOBOM", 0, false, 1},
      {"taken away from a byte file", true, "SET ENC BYTES NOBOM", 0, false, 1},
      {"already there", true, "SET ENC UTF8 BOM", 0, true, 0},
      {"kept without the word", true, "SET ENC BYTES", 0, true, 0},
      {"kept when UTF8 is refused", true, "SET ENC UTF8 NOBOM", 5, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const bool refused = c.result != 0;
    // A refusal needs text that is not UTF-8, so those cases get a lone E9 byte and the others
    // plain ASCII.
    addfile(editor, current, refused ? std::vector<std::string>{"caf\xE9"} : std::vector<std::string>{"text"},
            "bom.txt");
    editor.devices.utf8locale = true;
    current->bom = c.bom;
    const int16_t before = current->changessincesave;
    EXPECT_EQ(run(c.command), c.result);
    EXPECT_EQ(current->bom, c.after);
    // Compared as a difference, so the count the new file starts with does not matter.
    EXPECT_EQ(current->changessincesave - before, c.changes);
  }
}

// The abbreviations of the options before it stay as they were.
TEST_F(EncodingTest, TheNameShadowsNoOtherOption) {
  EXPECT_EQ(lookupword(optionentries(), "EN"), kNoMatch);
  // Comparing with the lookup of the full name keeps the test free of the option's place in the
  // table.
  EXPECT_EQ(lookupword(optionentries(), "ENC"), lookupword(optionentries(), "ENCODING"));
  // Needed beside the line above, which would also hold if both lookups found nothing.
  EXPECT_NE(lookupword(optionentries(), "ENC"), kNoMatch);
  EXPECT_EQ(lookupword(optionentries(), "ENT"), lookupword(optionentries(), "ENTER"));
  EXPECT_NE(lookupword(optionentries(), "ENT"), lookupword(optionentries(), "ENC"));
}

using testing::RecordedVariables;

// A code page is a byte file's: its name is what QUERY shows, and UTF8 (or
// BYTES) drops it again.
TEST_F(EncodingTest, ACodePageIsNamedAndDropped) {
  struct Case {
    const char* command;
    std::string shown;
  };
  // The cases share one file, so each starts from the state the last one left. Other names are
  // shown under one form, ISO-8859-1 as LATIN1 and WINDOWS-1252 as CP1252, while CP437 is shown as
  // BYTES. The second LATIN1 gives the closing BYTES a code page to drop.
  const Case cases[] = {
      {"SET ENC LATIN1", "Encoding LATIN1"},      {"SET ENC ISO-8859-1", "Encoding LATIN1"},
      {"SET ENC LATIN9", "Encoding LATIN9"},      {"SET ENC CP1252", "Encoding CP1252"},
      {"SET ENC WINDOWS-1252", "Encoding CP1252"}, {"SET ENC CP850", "Encoding CP850"},
      {"SET ENC KOI8-R", "Encoding KOI8-R"},      {"SET ENC CP437", "Encoding BYTES"},
      {"SET ENC UTF8", "Encoding UTF8"},          {"SET ENC LATIN1", "Encoding LATIN1"},
      {"SET ENC BYTES", "Encoding BYTES"},
  };
  // Plain ASCII is valid UTF-8, so the UTF8 case in the list can succeed.
  addfile(editor, current, {"plain"}, "pages.txt");
  editor.devices.utf8locale = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    EXPECT_EQ(run(c.command), 0);
    // Clears between the two commands, so the message read below can only come from QUERY.
    clearmessages();
    EXPECT_EQ(run("QUERY ENCODING"), 0);
    EXPECT_EQ(lastmessage(), "I:" + c.shown);
  }
  // Refused, the file keeps its code page and says so.
  addfile(editor, current, {"caf\xE9"}, "latin.txt");
  // The locale is still UTF-8 from above, so the refusal that follows is due to the E9 byte alone.
  EXPECT_EQ(run("SET ENC LATIN1"), 0);
  clearmessages();
  EXPECT_EQ(run("SET ENC UTF8"), 5);
  // The refusal names the code page in force, where a file without one is said to stay BYTES.
  EXPECT_EQ(lastmessage(), "E:Not valid UTF-8 at line 1: the file stays LATIN1");
  EXPECT_EQ(current->codepage, CodePage::Latin1);
}

// FALLBACK stores its choice in the editor's settings, not in the file, so each case checks both
// sides.
TEST_F(EncodingTest, FallbackNamesACodePageForLaterFiles) {
  struct Case {
    const char* command;
    int result;
    CodePage fallback;
    std::string message;
  };
  // Order matters: the three refused cases expect Cp850 because the last accepted one set it.
  // BYTES is stored as Cp437, UTF8 is no valid fallback, and a missing or second name is refused
  // with the same message.
  const Case cases[] = {
      {"SET ENCODING FALLBACK LATIN1", 0, CodePage::Latin1, ""},
      {"SET ENC FALLBACK BYTES", 0, CodePage::Cp437, ""},
      {"SET ENC fallback cp850", 0, CodePage::Cp850, ""},
      {"SET ENC FALLBACK UTF8", 5, CodePage::Cp850,
       "E:ENCoding FALLBACK must be BYTES, LATIN1, LATIN9, CP1252, CP437, CP850 or KOI8-R"},
      {"SET ENC FALLBACK", 5, CodePage::Cp850,
       "E:ENCoding FALLBACK must be BYTES, LATIN1, LATIN9, CP1252, CP437, CP850 or KOI8-R"},
      {"SET ENC FALLBACK LATIN1 LATIN9", 5, CodePage::Cp850,
       "E:ENCoding FALLBACK must be BYTES, LATIN1, LATIN9, CP1252, CP437, CP850 or KOI8-R"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    clearmessages();
    const Encoding before = current->encoding;
    EXPECT_EQ(run(c.command), c.result);
    EXPECT_EQ(editor.settings.fallback, c.fallback);
    EXPECT_EQ(lastmessage(), c.message);
    EXPECT_EQ(current->encoding, before);  // the current file is not touched
  }
}

// Asks the same state in two ways, through the QUERY command and by calling the option row's
// extract function directly, over every pairing of mark and encoding.
TEST_F(EncodingTest, QueryAndExtractAnswerIt) {
  const OptionRow* row = optionrow(lookupword(optionentries(), "ENCODING"));
  ASSERT_NE(row, nullptr);
  // Checked first, as the calls below go through this pointer and would crash on null.
  ASSERT_NE(row->extract, nullptr);
  for (const bool bom : {false, true}) {
    for (const Encoding encoding : {Encoding::Utf8, Encoding::Bytes}) {
      const std::string name = isutf8(encoding) ? "UTF8" : "BYTES";
      SCOPED_TRACE(name + (bom ? " with a mark" : ""));
      current->encoding = encoding;
      current->bom = bom;
      clearmessages();
      EXPECT_EQ(run("QUERY ENCODING"), 0);
      // QUERY adds a word only when there is a mark, while EXTRACT names both states, BOM and
      // NOBOM.
      EXPECT_EQ(lastmessage(), "I:Encoding " + name + (bom ? " BOM" : ""));
      // A new recorder for each pairing, so that stored holds the variables of one call only.
      RecordedVariables variables;
      int position = 0;
      EXPECT_EQ(row->extract(editor, file(), "", position, variables), 0);
      // Element 0 holds the number of values, 2, followed by the encoding and the mark. The
      // comparison also fixes the order in which they are stored.
      EXPECT_EQ(variables.stored, (std::vector<std::string>{"ENCODING.0=2", "ENCODING.1=" + name,
                                                            std::string("ENCODING.2=") + (bom ? "BOM" : "NOBOM")}));
    }
  }
  current->encoding = Encoding::Bytes;
  // With a code page set, EXTRACT gives its name in place of BYTES, though the encoding is still
  // Bytes.
  current->codepage = CodePage::Koi8r;
  current->bom = false;
  RecordedVariables variables;
  int position = 0;
  EXPECT_EQ(row->extract(editor, file(), "", position, variables), 0);
  EXPECT_EQ(variables.stored, (std::vector<std::string>{"ENCODING.0=2", "ENCODING.1=KOI8-R", "ENCODING.2=NOBOM"}));
}

}  // namespace
}  // namespace ostrel::testing
