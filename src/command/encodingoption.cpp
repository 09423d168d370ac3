#include "command/encodingoption.h"

#include <optional>
#include <string>

#include "command/extract.h"
#include "command/setoperands.h"
#include "core/codepages.h"
#include "core/editor.h"
#include "core/returncodes.h"
#include "core/textcolumns.h"
#include "core/words.h"
#include "devices/messages.h"
#include "store/fileblock.h"
#include "store/linerecord.h"

namespace ostrel {

namespace {

// The encoding of a file's text: UTF-8 characters, or the bytes of a code page
// (BYTES is code page 437, the designed one).
struct EncodingChoice {
  Encoding encoding = Encoding::Bytes;
  CodePage page = CodePage::Cp437;
};

// The words SET ENCODING takes besides the code pages' names.
struct EncodingWord {
  const char* name;
  EncodingChoice choice;
};
constexpr EncodingWord kEncodingWords[] = {
    {"UTF8", {Encoding::Utf8, CodePage::Cp437}},
    {"BYTES", {Encoding::Bytes, CodePage::Cp437}},
};

std::optional<EncodingChoice> encodingnamed(std::string_view word) {
  for (const EncodingWord& row : kEncodingWords) {
    if (upcased(word) == row.name) return row.choice;
  }
  if (const std::optional<CodePage> page = codepagenamed(word)) return EncodingChoice{Encoding::Bytes, *page};
  return std::nullopt;
}

const char* nameof(const FileBlock& file) {
  if (isutf8(file.encoding)) return "UTF8";
  return file.codepage == CodePage::Cp437 ? "BYTES" : codepagename(file.codepage);
}

constexpr const char* kMustBe = "ENCoding must be UTF8, BYTES, LATIN1, LATIN9, CP1252, CP437, CP850 or KOI8-R";

// The number of the first line whose text is not valid UTF-8, or 0.
int32_t firstinvalidline(const FileBlock& file) {
  int32_t number = 0;
  // Both sentinels are left out: the walk starts behind topoffile and ends at endoffile, so the
  // first text line counts as 1 and 0 is free to mean none.
  for (const LineRecord* line = file.topoffile->next; line != nullptr && line != file.endoffile; line = line->next) {
    ++number;
    if (firstbadutf8(line->text()) != std::string_view::npos) return number;
  }
  return 0;
}

// SET ENCODING FALLBACK name: the code page of the files loaded after it that
// are not valid UTF-8 (BYTES or CP437: they stay BYTES), and of the current
// file when it is such a file that was given no encoding since its load (the
// profile runs after the file it is run for was loaded).
int setfallback(Editor& editor, std::string_view text, int& position, FileBlock& current, Message& message) {
  const std::string word = nextword(text, position);
  const std::optional<EncodingChoice> choice = encodingnamed(word);
  if (word.empty() || !choice || isutf8(choice->encoding) || !onlyblanksleft(text, position)) {
    message = "ENCoding FALLBACK must be BYTES, LATIN1, LATIN9, CP1252, CP437, CP850 or KOI8-R";
    return rc::kInvalid;
  }
  editor.settings.fallback = choice->page;
  if (current.notutf8 && current.codepage != choice->page) {
    current.codepage = choice->page;
    postinfo(editor, std::string("Shown as ") + nameof(current));
  }
  return rc::kOk;
}

}  // namespace

int setencoding(Editor& editor, std::string_view text, int& position, FileBlock*& current, Message& message) {
  const std::string word = nextword(text, position);
  if (word.empty()) {
    message = "No ENCODING value supplied";
    return rc::kInvalid;
  }
  if (upcased(word) == "FALLBACK") return setfallback(editor, text, position, *current, message);
  const std::optional<EncodingChoice> choice = encodingnamed(word);
  // A second word adds or takes away the byte-order mark written before line 1.
  const std::string mark = upcased(nextword(text, position));
  if (!choice || !onlyblanksleft(text, position)) {
    message = kMustBe;
    return rc::kInvalid;
  }
  if (!mark.empty() && mark != "BOM" && mark != "NOBOM") {
    message = "The word after the ENCoding must be BOM or NOBOM";
    return rc::kInvalid;
  }
  if (isutf8(choice->encoding)) {
    if (!editor.devices.utf8locale) {
      message = "The locale is not UTF-8: the file stays " + std::string(nameof(*current));
      return rc::kInvalid;
    }
    if (const int32_t bad = firstinvalidline(*current); bad > 0) {
      message = "Not valid UTF-8 at line " + std::to_string(bad) + ": the file stays " + nameof(*current);
      return rc::kInvalid;
    }
  }
  current->notutf8 = false;
  current->encoding = choice->encoding;
  current->codepage = choice->page;
  // The mark is part of the file on disk: adding or removing it changes the file.
  if (!mark.empty() && (mark == "BOM") != current->bom) {
    current->bom = mark == "BOM";
    current->countchange();
  }
  return rc::kOk;
}

int showencoding(Editor& editor, std::string_view, int&, FileBlock*& current, Message&) {
  postinfo(editor, std::string("Encoding ") + nameof(*current) + (current->bom ? " BOM" : ""));
  return rc::kOk;
}

int extractencoding(Editor&, FileBlock& file, std::string_view, int&, VariableStore& variables) {
  putstem(variables, "ENCODING", {nameof(file), file.bom ? "BOM" : "NOBOM"});
  return rc::kOk;
}

}  // namespace ostrel
