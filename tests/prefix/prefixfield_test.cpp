/*
 * Checks how the text of a prefix field is split into kind, code, count and name, and how synonyms
 * change what a name stands for. The parsing test feeds a table of fields to readprefixfield; the
 * synonym tests store pairs through one helper and look names up again with lookupprefix. Synonyms
 * are kept in the Editor, so steps on the same editor build on each other and their order matters.
 */
#include "prefix/prefixfield.h"

#include <gtest/gtest.h>

#include <string>

#include "core/editor.h"
#include "prefix/prefixtable.h"

namespace ostrel {
namespace {

TEST(PrefixField, CountsNamesAndErrors) {
  struct Case {
    const char* field;
    PrefixField::Kind kind;
    int code;
    int count;
    const char* text;  // the letters, the point name or the message
  };
  using K = PrefixField::Kind;
  // The count may stand before or after the letters but not on both sides, and a count of 0 reads
  // as 1. Command letters come back in upper case, while a point name keeps its case, as in "Top".
  const Case cases[] = {
      {"3D   ", K::Command, 1, 3, "D"},
      {"D3   ", K::Command, 1, 3, "D"},
      {" D 3 ", K::Command, 1, 3, "D"},
      {"d    ", K::Command, 1, 1, "D"},
      {"0d   ", K::Command, 1, 1, "D"},
      {"12cc ", K::Command, 13, 12, "CC"},
      {"rr2  ", K::Command, 11, 2, "RR"},
      {"\"\"   ", K::Command, 11, 1, "\"\""},
      {"\"    ", K::Command, 5, 1, "\""},
      {"scale", K::Command, 17, 1, "SCALE"},
      {"\a\a\a\a\a", K::Command, 23, 1, "\a\a\a\a\a"},
      {".Top ", K::Command, 24, 1, "Top"},
      {".    ", K::Command, 24, 1, ""},
      {"     ", K::Empty, 0, 1, ""},
      {"3D3  ", K::Error, 0, 0, "Prefix syntax error"},
      {"D D  ", K::Error, 0, 0, "Prefix syntax error"},
      {"3 4  ", K::Error, 0, 0, "Prefix syntax error"},
      {"D.a  ", K::Error, 0, 0, "Unknown prefix command D.A"},
      {". ab ", K::Error, 0, 0, "Prefix syntax error"},
      {"d.   ", K::Error, 0, 0, "Unknown prefix command D."},
      {"3.a  ", K::Error, 0, 0, "Prefix syntax error"},
      {"5    ", K::Error, 0, 0, "Prefix error: no command"},
      {"x    ", K::Error, 0, 0, "Unknown prefix command X"},
      {"zzzz ", K::Error, 0, 0, "Unknown prefix command ZZZZ"},
  };
  Editor editor;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    const PrefixField field = readprefixfield(editor, c.field);
    // A wrong kind ends the whole test here, since the kind decides which members are compared
    // below.
    ASSERT_EQ(field.kind, c.kind);
    if (c.kind == K::Error) {
      EXPECT_EQ(field.message, c.text);
    } else if (c.kind == K::Command) {
      EXPECT_EQ(field.code, c.code);
      EXPECT_EQ(field.count, c.count);
      EXPECT_EQ(c.code == 24 ? field.pointname : field.letters, c.text);
    }
  }
}

// Gives the return code of storeprefixsynonym; the message is copied out only when the caller
// passes a string for it.
int store(Editor& editor, std::string_view newname, std::string_view oldname, std::string* text = nullptr) {
  Message message;
  const int rc = storeprefixsynonym(editor, newname, oldname, message);
  if (text != nullptr) *text = message.str();
  return rc;
}

TEST(PrefixSynonyms, ANewNameRunsTheOldNamesCommandAndWinsOverABuiltIn) {
  Editor editor;
  EXPECT_EQ(lookupprefix(editor, "x"), -1);
  EXPECT_EQ(store(editor, "X", "D"), 0);
  EXPECT_EQ(lookupprefix(editor, "x"), 1);
  // The same synonym again takes no second row: nine rows stay free.
  EXPECT_EQ(store(editor, "X", "D"), 0);
  // A second row for X would have replaced the ZZZZ still standing in row 8.
  EXPECT_EQ(std::string(editor.prefix.synonyms[8].name.data()), "ZZZZ");
  // A synonym of a synonym, and one that hides a built-in name.
  EXPECT_EQ(store(editor, "Y", "X"), 0);
  EXPECT_EQ(lookupprefix(editor, "Y"), 1);
  EXPECT_EQ(store(editor, "C", "D"), 0);
  EXPECT_EQ(lookupprefix(editor, "C"), 1);
  // Another meaning for X goes into a lower row, which is searched first.
  EXPECT_EQ(store(editor, "X", "DD"), 0);
  // The older row for X still means D, code 1, so getting 12 proves the search order.
  EXPECT_EQ(lookupprefix(editor, "X"), 12);
}

TEST(PrefixSynonyms, RefusalsAndTheEleventh) {
  Editor editor;
  struct Case {
    const char* newname;
    const char* oldname;
    const char* message;
  };
  const Case refusals[] = {
      {"", "D", "New name not supplied"},
      {"X", "", "Old name not supplied"},
      {"X", "SCALEX", "Old name is too long"},
      {"X", "Q", "Old name not found"},
      {"ABCDEFGHIJ", "D", "New name is too long"},
  };
  for (const Case& c : refusals) {
    SCOPED_TRACE(c.message);
    std::string text;
    EXPECT_EQ(store(editor, c.newname, c.oldname, &text), 5);
    EXPECT_EQ(text, c.message);
  }
  // This editor already refused five requests, so ten successes also show that a refusal uses no
  // row. The names must differ, as a repeated synonym takes no new row.
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(store(editor, "S" + std::to_string(i), "D"), 0);
  }
  std::string text;
  EXPECT_EQ(store(editor, "S10", "D", &text), 5);
  EXPECT_EQ(text, "All prefix synonym entries in use");
  // A nine-character name fits its row.
  Editor other;
  EXPECT_EQ(store(other, "ABCDEFGHI", "D"), 0);
  EXPECT_EQ(lookupprefix(other, "abcdefghi"), 1);
}

}  // namespace
}  // namespace ostrel
