/*
 * Finds the code of a prefix command name and lets new names be added as synonyms. The synonym
 * rows lie in the editor and are searched before the constant built-in rows, so a synonym can take
 * over a built-in name. lookupprefix and storeprefixsynonym both walk the two parts as one table
 * through rowat, and a synonym keeps the code itself, not the old name.
 */
#include "prefix/prefixtable.h"

#include <array>
#include <cstring>
#include <string>

#include "core/editor.h"
#include "core/prefixstate.h"
#include "core/returncodes.h"
#include "core/words.h"

namespace ostrel {

namespace {

struct BuiltinRow {
  std::string_view name;
  int16_t code;
};

using namespace prefixcode;

// The built-in rows, in their search order, after the synonym rows.
constexpr BuiltinRow kBuiltinRows[] = {
    {"/", kMakeCurrent},    {"R", kReplicate},        {"B", kBefore},          {"D", kDelete},
    {"P", kBefore},         {"F", kAfter},            {"A", kAdd},             {"C", kCopy},
    {"M", kMove},           {"<", kShiftLeft},        {">", kShiftRight},      {"I", kAdd},
    {"\"\"", kBlockReplicate}, {"DD", kBlockDelete},  {"CC", kBlockCopy},      {"MM", kBlockMove},
    {"RR", kBlockReplicate}, {"<<", kBlockShiftLeft}, {">>", kBlockShiftRight}, {"SCALE", kScale},
    {"TABL", kTabline},     {"TF", kFlow},            {"TJ", kJustify},        {"CE", kCentre},
    {"SI", kStructured},    {kMarkerName, kMarker},   {".", kPoint},           {"\"", kReplicate},
};
constexpr int kBuiltinCount = static_cast<int>(std::size(kBuiltinRows));
static_assert(kPrefixSynonymRows + kBuiltinCount == 38, "the table has 38 rows");

constexpr std::size_t kNameMax = 9;        // the characters a row's name field holds
constexpr std::size_t kOldNameMax = 5;     // a prefix field holds at most five

// A name of full length leaves no room for a terminator, so the field's size bounds the search.
// The view points into the row and changes with it.
std::string_view synonymname(const PrefixEntry& row) {
  return {row.name.data(), strnlen(row.name.data(), row.name.size())};
}

// Row r of the whole table: its name and code.
BuiltinRow rowat(const Editor& editor, int r) {
  if (r < kPrefixSynonymRows) {
    const PrefixEntry& row = editor.prefix.synonyms[static_cast<std::size_t>(r)];
    return {synonymname(row), row.code};
  }
  // Row 10 is the first built-in row, "/".
  return kBuiltinRows[r - kPrefixSynonymRows];
}

constexpr int kRows = kPrefixSynonymRows + kBuiltinCount;

}  // namespace

int lookupprefix(const Editor& editor, std::string_view text) {
  // An empty text would otherwise match a row whose name is empty.
  if (text.empty()) return -1;
  const std::string name = upcased(text);
  for (int r = 0; r < kRows; ++r) {
    const BuiltinRow row = rowat(editor, r);
    if (row.name == name) return row.code;
  }
  return -1;
}

// Names are compared and stored exactly as given, so the caller must pass them upper-cased:
// lookupprefix upper-cases what it searches for and would not find a stored lower-case name. The
// table is changed only after every refusal has been ruled out.
int storeprefixsynonym(Editor& editor, std::string_view newname, std::string_view oldname, Message& message) {
  if (newname.empty()) {
    message = "New name not supplied";
    return rc::kInvalid;
  }
  if (oldname.empty()) {
    message = "Old name not supplied";
    return rc::kInvalid;
  }
  if (oldname.size() > kOldNameMax) {
    message = "Old name is too long";
    return rc::kInvalid;
  }
  // A row's name field holds nine characters.
  if (newname.size() > kNameMax) {
    message = "New name is too long";
    return rc::kInvalid;
  }
  int lastfree = -1;
  int newnamecode = -1;
  int oldcode = -1;
  for (int r = 0; r < kRows; ++r) {
    const BuiltinRow row = rowat(editor, r);
    if (row.name == oldname) {
      oldcode = row.code;
      break;
    }
    // The last free row seen is kept, so with all ten free the first synonym goes into row 9 and
    // the next into row 8. A newer synonym is thus met before an older one of the same name.
    if (r < kPrefixSynonymRows && row.code == kFreeSynonymCode) lastfree = r;
    if (newnamecode < 0 && row.name == newname) newnamecode = row.code;
  }
  if (oldcode < 0) {
    message = "Old name not found";
    return rc::kInvalid;
  }
  if (lastfree < 0) {
    message = "All prefix synonym entries in use";
    return rc::kInvalid;
  }
  // The new name already leads to this command, so no row is spent on it.
  if (newnamecode == oldcode) return rc::kOk;
  PrefixEntry& row = editor.prefix.synonyms[static_cast<std::size_t>(lastfree)];
  // The copy below writes no terminator, so the zeros end a short name and remove what the row
  // held before.
  row.name.fill('\0');
  newname.copy(row.name.data(), kNameMax);
  row.code = static_cast<int16_t>(oldcode);
  return rc::kOk;
}

}  // namespace ostrel
