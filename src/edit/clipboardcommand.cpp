/*
 * Gathers the lines of a target range into one UTF-8 string, hands it to the clipboard and, for a
 * cut, then deletes the same range. Every check that can refuse the command comes before the
 * deletion, so a refused cut leaves the file's lines as they were.
 */
#include "edit/clipboardcommand.h"

#include <string>

#include "core/codepages.h"
#include "core/editor.h"
#include "core/returncodes.h"
#include "core/textcolumns.h"
#include "core/words.h"
#include "devices/display.h"
#include "devices/messages.h"
#include "edit/readonly.h"
#include "store/fileblock.h"
#include "store/linerecord.h"
#include "store/linestore.h"
#include "targets/targets.h"

namespace ostrel {

namespace {

constexpr int kCopy = 1;
constexpr int kCut = 2;
constexpr CommandEntry kClipboardWords[] = {{"COPY", 4, kCopy}, {"CUT", 3, kCut}};
constexpr int kNoClipboardRc = 8;

// A line's text as the clipboard takes it: UTF-8. The bytes of a UTF-8 file are that
// already; a code page file's bytes above ASCII become their characters.
void appendline(std::string& out, const FileBlock& file, std::string_view text) {
  if (isutf8(file.encoding)) {
    out.append(text);
  } else {
    for (const char byte : text) {
      const auto value = static_cast<unsigned char>(byte);
      // Zero marks a byte to be copied as it stands: ASCII, or one for which charofbyte gives 0.
      const char32_t code = value < 0x80 ? 0 : charofbyte(file.codepage, value);
      if (code == 0) {
        out.push_back(byte);
      } else {
        appendutf8(out, code);
      }
    }
  }
  out.push_back('\n');
}

// A count of 1 with "cut to" gives "1 line cut to the clipboard"; 2 gives "2 lines".
std::string countedlines(int count, const char* what) {
  return std::to_string(count) + " line" + (count == 1 ? "" : "s") + " " + what + " the clipboard";
}

}  // namespace

int clipboardcommand(Editor& editor, std::string_view text, int& position, FileBlock*& current, Message& message) {
  FileBlock& file = *current;
  skipblanks(text, position);
  const int action = lookupword(kClipboardWords, cmdword(text, position));
  if (action == kNoMatch) {
    message = "Invalid operand";
    return rc::kInvalid;
  }
  // Only a cut changes the file, so a copy skips this check.
  if (action == kCut && refusereadonly(file, message)) return kReadOnlyRc;
  LineRecord* stop = nullptr;
  if (const int code = gettarget(text, position, file, file.currentline, stop, false, message); code != rc::kOk) {
    return code;
  }
  // As DELETE: a Top-of-File current line is passed over.
  LineRecord* first = file.currentline == file.topoffile ? file.topoffile->next : file.currentline;
  std::string copied;
  int count = 0;
  // The stop line itself is not taken, and End-of-File ends the walk whatever the target.
  for (LineRecord* line = first; line != stop && line != file.endoffile; line = line->next) {
    appendline(copied, file, line->text());
    ++count;
    // Measured after conversion and with line ends counted: exactly 524288 bytes still pass, one
    // more refuses the whole command.
    if (copied.size() > kClipboardLimit) {
      message = "Too much for the clipboard: more than " + std::to_string(kClipboardLimit / 1024) + " KiB";
      return kNoClipboardRc;
    }
  }
  if (count == 0) {
    message = "No lines for the clipboard";
    return rc::kLimit;
  }
  // Must succeed before the cut below, or the lines would be deleted with no copy held.
  if (!copytoclipboard(editor, copied)) {
    message = "The terminal has no clipboard";
    return kNoClipboardRc;
  }
  if (action == kCut) {
    deletelines(file, first, stop);
    file.countchange();
    postinfo(editor, countedlines(count, "cut to"));
  } else {
    postinfo(editor, countedlines(count, "copied to"));
  }
  return rc::kOk;
}

}  // namespace ostrel
