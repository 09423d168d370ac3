// Lines written over in place while undo is on: the record stays, the journal
// keeps the bytes that differ, and UNDO and REDO put text and form back exactly.
#include "store/journal.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/editor.h"
#include "store/fileblock.h"
#include "store/linestore.h"
#include "testfiles.h"

namespace ostrel {
namespace {

using testing::addfile;
using testing::lineat;
using testing::linesof;
using Lines = std::vector<std::string>;

// Text and every form field of a line.
struct Shape {
  std::string text;
  LineBreak linebreak = LineBreak::File;
  bool continues = false;
  bool tabindent = false;
  // Compared apart from raw, so a line with empty raw bytes differs from a line that has none.
  bool hasraw = false;
  std::string raw;
  bool changed = false;
  // Compares every field, so a field added above is checked wherever shapes are compared, provided
  // shapeof fills it in.
  bool operator==(const Shape&) const = default;
};

Shape plain(std::string text) { return {std::move(text), LineBreak::File, false, false, false, {}}; }

// Copies the text and the raw bytes, so the shape still holds the old state after the record is
// written over in place.
Shape shapeof(const LineRecord* record) {
  return {std::string(record->text()), record->linebreakkind(), record->continues != 0, record->tabindent != 0,
          record->hasraw != 0, std::string(record->raw()), record->changed != 0};
}

class Rewrite : public ::testing::Test {
 protected:
  FileBlock& start(const Lines& lines) {
    FileBlock& file = addfile(editor, current, lines);
    // Started only when the lines are in the file, so that the first undo goes back to these lines
    // and not to an empty file.
    startjournal(file);
    return file;
  }
  // Level 1 takes back a whole step, level 2 a single command within the step still open. Returns
  // the label of what was taken back. It uses EXPECT, since ASSERT cannot be used in a function
  // that returns a value.
  std::string undo(FileBlock& file, int level = 1) {
    std::string label;
    std::size_t lines = 0;
    EXPECT_EQ(undostep(file, level, label, lines), 0);
    EXPECT_EQ(checkfile(file), "");
    return label;
  }
  void redo(FileBlock& file) {
    std::string label;
    std::size_t lines = 0;
    EXPECT_EQ(redostep(file, label, lines), 0);
    EXPECT_EQ(checkfile(file), "");
  }
  Editor editor;
  FileBlock* current = nullptr;
};

TEST_F(Rewrite, ANewTextOfTheSameSizeKeepsTheRecordAndComesBackExactly) {
  // Same length as the text "tab here", with a tab where the text has a blank, so raw bytes and
  // text can be told apart.
  const std::string raw = "tab\there";
  struct Case {
    const char* name;
    Shape was;
    std::string text;              // the new text
    const LineForm* form;          // nullptr: replaceline's own rule
    bool samerecord;
  };
  LineForm crlf;
  crlf.linebreak = LineBreak::CRLF;
  crlf.tabindent = true;
  const Case cases[] = {
      {"one byte in the middle", plain("abcdefgh"), "abcXefgh", nullptr, true},
      {"shorter in the same grain", plain("abcdefghijk"), "abcdefghi", nullptr, true},
      {"first and last bytes", plain("abcdefgh"), "XbcdefgY", nullptr, true},
      {"the same text", plain("same"), "same", nullptr, true},
      {"the form alone", plain("abcdefgh"), "abcdefgh", &crlf, true},
      // The bytes read stay, now marked as the line's old form.
      {"raw bytes kept through a change", {"tab here", LineBreak::File, false, true, true, raw}, "tab hXre", nullptr,
       true},
      {"raw bytes kept with the same text", {"tab here", LineBreak::CR, true, true, true, raw}, "tab here", nullptr,
       true},
      {"a longer text: a new record", plain("short"), std::string(40, 'x'), nullptr, false},
      {"the largest rewritten", plain(std::string(990, 'a')), std::string(990, 'b'), nullptr, true},
      {"too large to rewrite", plain(std::string(1100, 'a')), std::string(1100, 'b'), nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FileBlock& file = start({"middle", "last"});
    const LineForm form{c.was.linebreak, c.was.continues, c.was.tabindent, c.was.hasraw, c.was.raw};
    LineRecord* line = addline(file, file.topoffile, c.was.text, form);
    file.marks[0] = line;
    file.currentline = line;
    // Sets the adding of the line apart from the replacement that follows: the undo below must
    // come back to a file that still has this line.
    beginturn(editor);
    const Shape before = shapeof(line);
    ASSERT_EQ(before, c.was);
    const Lines lines = linesof(file);

    beginturn(editor);
    LineRecord* changed = line;
    // replaceline takes the text by reference and may change it, so it gets a copy and the case
    // stays as written.
    std::string newtext = c.text;
    Message message;
    ASSERT_EQ(replaceline(file, newtext, changed, message, c.form), 0);
    endturn(editor);
    // The same pointer means the record was written over in place; another one means a new record
    // took its place.
    EXPECT_EQ(changed == line, c.samerecord);
    EXPECT_EQ(changed->text(), c.text);
    const Shape after = shapeof(changed);

    undo(file);
    EXPECT_EQ(linesof(file), lines);
    EXPECT_EQ(shapeof(lineat(file, 1)), before);
    // Holds for the cases with a new record too: undo links the old record in again instead of
    // making a copy, so pointers to it are good once more.
    EXPECT_EQ(lineat(file, 1), line) << "the record the marks keep";
    EXPECT_EQ(file.marks[0], line);
    EXPECT_EQ(file.currentline, line);
    redo(file);
    EXPECT_EQ(shapeof(lineat(file, 1)), after);
    undo(file);
    EXPECT_EQ(shapeof(lineat(file, 1)), before);
  }
}

// One command rewriting lines in any order, the same one again and again, a
// run longer than a block of the log; a macro's UNDO takes its own command
// back out of the open step, and the whole step still goes back and forth.
TEST_F(Rewrite, RunsInAnyOrderGoBackAndForthAlsoInPart) {
  Lines lines;
  for (int i = 0; i < 6000; ++i) lines.push_back("line " + std::to_string(i) + " of the file");
  FileBlock& file = start(lines);
  Message message;
  auto rewrite = [&](int n, const std::string& text) {
    LineRecord* line = lineat(file, n);
    std::string copy = text;
    ASSERT_EQ(replaceline(file, copy, line, message), 0);
  };
  beginturn(editor);
  editor.undo.label = "first";
  commandbegins(file, 2, "first");
  for (const int n : {3, 1, 3, 2, 3, 6000, 1}) rewrite(n, "edit " + std::to_string(n) + " of the line");
  const Lines afterfirst = linesof(file);
  commandbegins(file, 2, "second");
  for (int n = 6000; n >= 1; n -= 2) rewrite(n, "l" + std::to_string(n));
  for (int n = 1; n <= 6000; n += 3) rewrite(n, "again " + std::to_string(n));
  // The turn is still open, so only "second" goes back and the edits of "first" stay.
  EXPECT_EQ(undo(file, 2), "second");
  EXPECT_EQ(linesof(file), afterfirst);
  commandbegins(file, 2, "third");
  for (int n = 1; n <= 4000; ++n) rewrite(n, "third " + std::to_string(n) + " of the file");
  endturn(editor);
  const Lines end = linesof(file);

  // "first" and "third" belong to one turn, so a single undo takes both back, down to the lines as
  // loaded.
  undo(file);
  EXPECT_EQ(linesof(file), lines);
  redo(file);
  EXPECT_EQ(linesof(file), end);
  undo(file);
  EXPECT_EQ(linesof(file), lines);
}

TEST_F(Rewrite, AChangeOfEveryLineKeepsAFewBytesALine) {
  Lines lines;
  for (int i = 0; i < 20000; ++i) lines.push_back(std::to_string(100000 + i) + " the quick brown alpha jumps");
  FileBlock& file = start(lines);
  beginturn(editor);
  for (LineRecord* line = file.topoffile->next; line != file.endoffile; line = line->next) {
    std::string text(line->text());
    text.replace(text.find("alpha"), 5, "omega");
    Message message;
    // The loop variable is passed by reference, so the walk goes on from the right record even if
    // replaceline puts in a new one.
    ASSERT_EQ(replaceline(file, text, line, message), 0);
  }
  endturn(editor);
  // "alpha" and "omega" differ in four bytes, while a line has 34. Keeping each old text whole
  // would take more than twice the 16 bytes a line allowed here.
  EXPECT_LT(journalbytes(file), lines.size() * 16);
  undo(file);
  EXPECT_EQ(linesof(file), lines);
}

}  // namespace
}  // namespace ostrel
