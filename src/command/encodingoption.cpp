#include "command/encodingoption.h"

#include <string>

#include "command/extract.h"
#include "command/setoperands.h"
#include "core/editor.h"
#include "core/returncodes.h"
#include "core/textcolumns.h"
#include "core/words.h"
#include "devices/messages.h"
#include "store/fileblock.h"
#include "store/linerecord.h"

namespace ostrel {

namespace {

const char* nameof(Encoding encoding) { return isutf8(encoding) ? "UTF8" : "BYTES"; }

// The number of the first line whose text is not valid UTF-8, or 0.
int32_t firstinvalidline(const FileBlock& file) {
  int32_t number = 0;
  for (const LineRecord* line = file.topoffile->next; line != nullptr && line != file.endoffile; line = line->next) {
    ++number;
    if (firstbadutf8(line->text()) != std::string_view::npos) return number;
  }
  return 0;
}

}  // namespace

int setencoding(Editor& editor, std::string_view text, int& position, FileBlock*& current, Message& message) {
  const std::string word = nextword(text, position);
  if (word.empty()) {
    message = "No ENCODING value supplied";
    return rc::kInvalid;
  }
  if (word != "UTF8" && word != "BYTES") {
    message = "ENCoding setting must be UTF8 or BYTES";
    return rc::kInvalid;
  }
  // A second word adds or takes away the byte-order mark written before line 1.
  const std::string mark = nextword(text, position);
  if ((!mark.empty() && mark != "BOM" && mark != "NOBOM") || !atend(text, position)) {
    message = "ENCoding setting must be UTF8 or BYTES, then BOM or NOBOM";
    return rc::kInvalid;
  }
  if (word == "UTF8") {
    if (!editor.devices.utf8locale) {
      message = "The locale is not UTF-8: the file stays BYTES";
      return rc::kInvalid;
    }
    if (const int32_t bad = firstinvalidline(*current); bad > 0) {
      message = "Not valid UTF-8 at line " + std::to_string(bad) + ": the file stays BYTES";
      return rc::kInvalid;
    }
  }
  current->encoding = word == "UTF8" ? Encoding::Utf8 : Encoding::Bytes;
  // The mark is part of the file on disk: adding or removing it changes the file.
  if (!mark.empty() && (mark == "BOM") != current->bom) {
    current->bom = mark == "BOM";
    current->countchange();
  }
  return rc::kOk;
}

int showencoding(Editor& editor, std::string_view, int&, FileBlock*& current, Message&) {
  postinfo(editor, std::string("Encoding ") + nameof(current->encoding) + (current->bom ? " BOM" : ""));
  return rc::kOk;
}

int extractencoding(Editor&, FileBlock& file, std::string_view, int&, VariableStore& variables) {
  putstem(variables, "ENCODING", {nameof(file.encoding), file.bom ? "BOM" : "NOBOM"});
  return rc::kOk;
}

}  // namespace ostrel
