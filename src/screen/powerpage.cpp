// Drawing a power-typing page, and cutting what was typed on it into lines.
#include <algorithm>
#include <string>

#include "core/editor.h"
#include "devices/display.h"
#include "devices/keyboard.h"
#include "devices/messages.h"
#include "devices/screenbuffer.h"
#include "screen/draw.h"
#include "screen/drawgeometry.h"
#include "screen/logicalscreen.h"
#include "screen/margins.h"
#include "screen/messages.h"
#include "screen/powertype.h"
#include "store/fileblock.h"
#include "store/linestore.h"

namespace ostrel {

namespace {

constexpr std::string_view kPowerTitle = "**  P o w e r  T y p i n g  **";
constexpr int kTitleColumn = 28;
constexpr std::string_view kTopText = "* * * Top of File * * *";
constexpr std::string_view kCannotAdd = "Unable to add record to file";
constexpr int kAddFailed = 104;

// Builds the lines of a page from its characters, in the order typed.
class LineCutter {
 public:
  LineCutter(FileBlock& file, LogicalScreen* screen) : file_(file), screen_(screen) {
    width_ = static_cast<std::size_t>(powermargins(file, screen, indent_));
    // Nothing can stand beyond TRUNC: an indentation that reaches it leaves
    // one column for the text.
    const int room = std::max(static_cast<int>(file.trunc) - static_cast<int>(indent_.size()), 1);
    indent_.resize(static_cast<std::size_t>(std::max(static_cast<int>(file.trunc) - room, 0)));
    room_ = static_cast<std::size_t>(room);
    const Settings& settings = file.editor.settings;
    linend_ = settings.linend ? settings.linendchar : '\0';
  }

  // One character of the page (its bytes, its columns): a UTF-8 file's lines
  // count columns and are never cut inside a character.
  bool feed(std::string_view character, int width) {
    const char c = character[0];
    if (linend_ != '\0' && character.size() == 1 && c == linend_) {
      if (skipping_) {
        skipping_ = false;
        return true;
      }
      fresh_ = false;
      return add(line_);
    }
    const bool blank = c == ' ';
    if (skipping_) {
      if (blank) skipping_ = false;
      return true;
    }
    // The blanks that separated a line cut at the width from the words after
    // it do not begin the next line.
    if (fresh_ && blank) return true;
    fresh_ = false;
    line_ += character;
    columns_ += static_cast<std::size_t>(width);
    if (blank) lastblank_ = line_.size() - 1;
    if (columns_ < width_) return true;
    if (lastblank_ != std::string::npos) {
      const std::string rest = line_.substr(lastblank_ + 1);
      line_.erase(lastblank_ + 1);
      // Blanks alone (the rest of a row after a LINEND, say) make no line:
      // only a LINEND makes an empty one.
      if (line_.find_first_not_of(' ') == std::string::npos) {
        line_.clear();
        lastblank_ = std::string::npos;
      } else if (!add(line_)) {
        return false;
      }
      line_ = rest;
      columns_ = static_cast<std::size_t>(textwidth(line_, file_.encoding));
      fresh_ = line_.empty();
      return true;
    }
    if (columns_ >= room_) {
      line_.resize(fitbytes(line_, static_cast<int>(room_), file_.encoding));
      ++truncated_;
      skipping_ = true;
      if (!add(line_)) return false;
      fresh_ = true;
    }
    return true;
  }

  bool finish() {
    cuttrailingblanks(line_);
    return line_.empty() || add(line_);
  }

  int added() const { return added_; }
  int truncated() const { return truncated_; }

 private:
  bool add(std::string& piece) {
    std::string text = indent_ + piece;
    piece.clear();
    columns_ = 0;
    lastblank_ = std::string::npos;
    LineRecord* line = addline(file_, file_.currentline, text);
    if (line == nullptr) return false;
    file_.currentline = line;
    if (screen_ != nullptr) screen_->view.currentline = line;
    ++added_;
    return true;
  }

  FileBlock& file_;
  LogicalScreen* screen_;
  std::string indent_;
  std::size_t width_ = 1;
  std::size_t room_ = 1;
  char linend_ = '\0';
  std::string line_;
  std::size_t columns_ = 0;  // the columns line_ takes
  std::size_t lastblank_ = std::string::npos;
  bool skipping_ = false;
  bool fresh_ = false;
  int added_ = 0;
  int truncated_ = 0;
};

}  // namespace

void drawpower(LogicalScreen& screen, PowerPage& page) {
  FileBlock& file = *screen.file;
  Editor& editor = file.editor;
  DisplayRecord& d = *editor.devices.display;
  clearscreen(d, static_cast<uint8_t>(file.colours[kFileareaColour]));
  const auto rows = static_cast<std::size_t>(d.rows());
  page.columns = d.columns;
  page.typable.assign(rows, 1);
  page.rowchanged.assign(rows, 0);
  page.text.assign(rows, std::string());
  for (int row = 0; row < kPowerFirstRow && row < d.rows(); ++row) page.typable[static_cast<std::size_t>(row)] = 0;

  const auto idline = static_cast<uint8_t>(file.colours[kIdlineColour]);
  const bool utf8 = editor.devices.utf8locale;
  putshowntext(d, 0, 0, shownname(file.name, utf8 ? Encoding::Utf8 : Encoding::Bytes), idline, utf8);
  putstring(d, 0, kTitleColumn, kPowerTitle, idline);
  resetindicators(editor);
  showindicators(editor);

  if (file.currentline == file.endoffile && file.currentline->previous != nullptr) {
    file.currentline = file.currentline->previous;
  }
  screen.view.currentline = file.currentline;
  const std::string_view current = file.currentline == file.topoffile ? kTopText : file.currentline->text();
  const auto room = static_cast<std::size_t>(std::max(std::min<int>(d.columns, screen.width), 0));
  if (isutf8(file.encoding) && file.currentline != file.topoffile) {
    const int written = putcolumns(d, 1, 0, current, 0, static_cast<int>(room), file.encoding);
    fillattrs(d, 1, 0, idline, written);
  } else if (file.codepage != CodePage::Cp437 && file.currentline != file.topoffile) {
    const int written = putcodepage(d, 1, 0, current, 0, static_cast<int>(room), file.codepage);
    fillattrs(d, 1, 0, idline, written);
  } else {
    putstring(d, 1, 0, current.substr(0, std::min(room, current.size())), idline);
  }

  int top = -1;
  int bottom = 0;
  showmessages(editor, top, bottom);
  page.lastrow = d.lastrow;
  if (top >= 0) {
    for (int row = top; row < d.rows(); ++row) page.typable[static_cast<std::size_t>(row)] = 0;
    page.lastrow = top - 1;
  }
  // Messages reach down from the bottom row; the first page row stays typable
  // whatever they cover, so that the page always has a row.
  page.lastrow = std::max(page.lastrow, kPowerFirstRow);
  page.typable[kPowerFirstRow] = 1;

  page.row = kPowerFirstRow;
  page.column = 0;
  page.extentrow = kPowerFirstRow;
  page.extentcolumn = 0;
  placecursor(d, page.row, page.column);
  showscreen(editor);
}

int takepower(FileBlock& file, LogicalScreen* screen, PowerPage& page, Message& message, AlterationFn* alteration) {
  Editor& editor = file.editor;
  file.rememberedcursor = ScreenPosition{};
  file.homeposition = {static_cast<int16_t>(page.row), static_cast<int16_t>(page.column)};
  LineCutter cutter(file, screen);
  bool ok = true;
  for (int row = kPowerFirstRow; row <= page.lastrow && ok; ++row) {
    const auto index = static_cast<std::size_t>(row);
    if (index >= page.rowchanged.size() || page.rowchanged[index] == 0) continue;
    std::string text = index < page.text.size() ? page.text[index] : std::string();
    if (isutf8(file.encoding)) {
      padright(text, page.columns, file.encoding);  // a row of characters holds more bytes than cells
    } else {
      text.resize(static_cast<std::size_t>(page.columns), ' ');
    }
    for (std::size_t at = 0; at < text.size();) {
      const TextChar one = charat(text, at, file.encoding);
      std::string character = text.substr(at, one.length);
      at = one.end();
      char& c = character[0];
      if (!file.casemixed && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      if (!cutter.feed(character, one.width)) {
        ok = false;
        break;
      }
    }
  }
  if (ok) ok = cutter.finish();
  int rc = 0;
  if (!ok) {
    message = kCannotAdd;
    rc = kAddFailed;
  }
  if (cutter.added() > 0) {
    editor.screen.inputactive = false;
    alteration(file);
  }
  if (const int cut = cutter.truncated(); cut > 0) {
    postinfo(editor, std::to_string(cut) + " line" + (cut > 1 ? "s" : "") + " truncated");
  }
  return rc;
}

}  // namespace ostrel
