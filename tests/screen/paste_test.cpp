/*
 * Pastes text into small files built in memory and compares the lines, the cursor and the stored
 * line attributes with what is expected. Each test passes pastetext a line pointer and a column,
 * which serve both as the place to insert and, after the call, as the place where the cursor ended
 * up. A table of cases covers splitting, padding, tabs and the ends of the file; two further tests
 * look at what the lines keep for writing.
 */
#include "screen/paste.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/editor.h"
#include "store/linestore.h"
#include "testfiles.h"

namespace ostrel {
namespace {

using testing::addfile;
using testing::lineat;
using testing::linesof;

using Lines = std::vector<std::string>;

struct PasteCase {
  const char* what;
  Lines before;
  int line;      // 0 Top-of-File, past the last line End-of-File
  int column;    // from 1
  std::string pasted;
  Lines after;
  int cursorline;
  int cursorcolumn;
};

TEST(PasteText, LinesGoInAtTheColumnAndTheLineIsSplitThere) {
  // Long enough to need four pieces of at most 511 bytes: "<" takes one byte of the first, so the
  // L's divide as 510 + 511 + 511 + 468, and the cursor stops at column 469, on the ">".
  const std::string long2000(2000, 'L');
  const PasteCase cases[] = {
      {"three lines into the middle of a line", {"one", "three", "five"}, 2, 3, "alpha\nbeta\ngamma",
       {"one", "thalpha", "beta", "gammaree", "five"}, 4, 6},
      {"one line: inserted, nothing typed over", {"abcdef"}, 1, 4, "XY", {"abcXYdef"}, 1, 6},
      {"a final line end splits the line", {"abcdef"}, 1, 4, "XY\n", {"abcXY", "def"}, 2, 1},
      {"at the start of a line", {"abc"}, 1, 1, "new\n", {"new", "abc"}, 2, 1},
      {"past the end of a line: blanks first", {"ab"}, 1, 5, "Z", {"ab  Z"}, 1, 6},
      {"CR LF, CR and LF each end a line", {"[]"}, 1, 2, "a\r\nb\rc\nd", {"[a", "b", "c", "d]"}, 4, 2},
      {"NUL and escape sequences are text", {""}, 1, 1, std::string("a\0b\x1b[A", 6),
       {std::string("a\0b\x1b[A", 6)}, 1, 7},
      {"tabs are expanded as on loading", {"xw"}, 1, 2, "\ty\n\tz", {"x       y", "        zw"}, 2, 10},
      {"on Top-of-File the lines come first", {"one"}, 0, 1, "a\nb\n", {"a", "b", "one"}, 2, 2},
      {"on End-of-File after the last line", {"one"}, 2, 1, "a\nb", {"one", "a", "b"}, 3, 2},
      {"into an empty file", {}, 1, 1, "only\n", {"only"}, 1, 5},
      {"a long pasted line becomes pieces", {"<>"}, 1, 2, long2000,
       {"<" + std::string(510, 'L'), std::string(511, 'L'), std::string(511, 'L'), std::string(468, 'L') + ">"}, 4, 469},
  };
  for (const PasteCase& c : cases) {
    SCOPED_TRACE(c.what);
    Editor editor;
    FileBlock* current = nullptr;
    FileBlock& file = addfile(editor, current, c.before);
    LineRecord* line = lineat(file, c.line);
    if (line == nullptr) line = file.endoffile;
    int column = c.column;
    Message message;
    // A failed assertion here leaves the whole test, so the remaining cases do not run.
    ASSERT_EQ(pastetext(file, line, column, c.pasted, message), 0) << message.str();
    EXPECT_EQ(linesof(file), c.after);
    EXPECT_EQ(line, lineat(file, c.cursorline));
    EXPECT_EQ(column, c.cursorcolumn);
    // One paste counts as one change, however many lines it adds.
    EXPECT_EQ(file.changessincesave, 1);
    EXPECT_EQ(checkfile(file), "");
  }
}

// What the pasted lines keep for writing: where they end, which pieces join, which were
// indented with tabs.
TEST(PasteText, PastedLinesKeepTheirIndentationAndTheSplitLinesEnd) {
  Editor editor;
  FileBlock* current = nullptr;
  FileBlock& file = addfile(editor, current, {"all:", "end"});
  // The line pasted into had no line end at the end of the file: the text after the
  // cursor, now on the last pasted line, still has none.
  LineRecord* last = lineat(file, 2);
  last->linebreak = static_cast<uint32_t>(LineBreak::Missing);
  LineRecord* line = last;
  int column = 1;
  Message message;
  ASSERT_EQ(pastetext(file, line, column, "\tcc -c x.c\n" + std::string(600, 'p') + "\n", message), 0);
  EXPECT_EQ(linesof(file), (Lines{"all:", "        cc -c x.c", std::string(511, 'p'), std::string(89, 'p'), "end"}));
  struct Form {
    LineBreak linebreak;
    bool continues, tabindent;
    bool operator==(const Form&) const = default;
  };
  std::vector<Form> forms;
  for (int n = 2; n <= 5; ++n) {
    const LineRecord* r = lineat(file, n);
    forms.push_back({r->linebreakkind(), r->continues != 0, r->tabindent != 0});
  }
  // The 600 p's become 511 and 89: the first piece is marked Joined, the second continues it and
  // carries the real line end. Only the line pasted with a leading tab has tabindent, and "end"
  // stays Missing although it was pushed down.
  EXPECT_EQ(forms, (std::vector<Form>{{LineBreak::File, false, true},
                                      {LineBreak::Joined, false, false},
                                      {LineBreak::File, true, false},
                                      {LineBreak::Missing, false, false}}));
}

// Pasted within one line, the line keeps the bytes it was read as, for what the paste did
// not change of it; pasted over several lines it is written as shown.
TEST(PasteText, WithinOneLineTheBytesReadStay) {
  for (const bool lines : {false, true}) {
    SCOPED_TRACE(lines ? "several lines" : "within the line");
    Editor editor;
    FileBlock* current = nullptr;
    FileBlock& file = addfile(editor, current, {});
    LineForm form;
    form.hasraw = true;
    form.raw = "FR\tParis";
    LineRecord* line = addline(file, file.topoffile, "FR      Paris", form);
    int column = 3;
    Message message;
    ASSERT_EQ(pastetext(file, line, column, lines ? "A\nB" : "A", message), 0);
    const LineRecord* first = lineat(file, 1);
    EXPECT_EQ(first->text(), lines ? "FRA" : "FRA      Paris");
    // All three conditions must hold together for the one-line paste: the line is marked changed,
    // yet its raw bytes are still those read, tab included. For several lines it is enough that
    // one of them fails.
    EXPECT_EQ(first->hasraw != 0 && first->changed != 0 && first->raw() == "FR\tParis", !lines);
  }
}

}  // namespace
}  // namespace ostrel
