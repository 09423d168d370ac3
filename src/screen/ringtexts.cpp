/*
 * Words the number of files in memory and the state of one file, and answers a query about the
 * whole ring by sending those texts either as information messages or to the list display.
 */
#include "screen/ringtexts.h"

#include "screen/listdisplay.h"
#include "devices/messages.h"
#include "core/editor.h"
#include "store/filering.h"
#include "store/fileblock.h"
#include "store/linenumbers.h"
#include "store/linerecord.h"

namespace ostrel {

namespace {

constexpr std::size_t kNameWidth = 26;

}  // namespace

std::string filecounttext(const Editor& editor) {
  const int count = filecount(editor);
  std::string text = std::to_string(count) + " file";
  if (count > 1) text += "s";
  text += " in memory";
  return text;
}

std::string ringline(const FileBlock& file) {
  std::string text = file.name;
  // A name longer than the column is kept whole, and the fields after it move to the right.
  if (text.size() < kNameWidth) text.append(kNameWidth - text.size(), ' ');
  text += "Trunc=" + std::to_string(file.trunc) + " ";
  text += "Size=" + std::to_string(file.size()) + " ";
  text += "Line=" + std::to_string(file.currentline != nullptr ? linenumber(file, file.currentline) : 0);
  return text;
}

void queryring(Editor& editor, const FileBlock& current) {
  const int count = filecount(editor);
  const bool listed = count >= 3;
  const std::string counttext = filecounttext(editor);
  if (listed) {
    listbegin(editor);
    listline(editor, counttext);
  } else {
    postinfo(editor, counttext);
  }
  const FileBlock* file = &current;
  // The walk goes around the ring, so the count taken at the start is what ends it after one line
  // for each file.
  for (int i = 0; i < count && file != nullptr; ++i) {
    const std::string line = ringline(*file);
    if (listed) {
      listline(editor, line);
    } else {
      postinfo(editor, line);
    }
    file = nextfile(editor, *file);
  }
  if (listed) listend(editor);
}

}  // namespace ostrel
