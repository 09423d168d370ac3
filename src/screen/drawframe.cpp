// The frame of a logical screen: background, id line, command line, status
// area.
#include <cstdio>
#include <string>

#include "devices/keyboard.h"
#include "devices/screenbuffer.h"
#include "screen/draw.h"
#include "screen/logicalscreen.h"
#include "core/editor.h"
#include "store/filering.h"
#include "store/linenumbers.h"
#include "store/linerecord.h"
#include "store/fileblock.h"

namespace ostrel {

namespace {

// A shortened name is three dots plus a 23-column tail, so it comes to 26 columns; the 27-column
// field then leaves at least one blank before "Trunc=".
constexpr std::size_t kNameShown = 26;
constexpr std::size_t kNameTail = 23;
constexpr std::size_t kNameField = 27;

std::string idlinetext(const LogicalScreen& screen) {
  const FileBlock& file = *screen.file;
  // The locale, not the file's own encoding, decides how the name is measured; drawframe passes
  // the same flag to putshown, so the two must stay in step.
  const Encoding encoding = file.editor.devices.utf8locale ? Encoding::Utf8 : Encoding::Bytes;
  std::string text = shownname(file.name, encoding);
  const bool fullwidth = screen.display->columns == screen.width;
  if (const int width = textwidth(text, encoding); fullwidth && width < static_cast<int>(kNameField)) {
    text.append(kNameField - static_cast<std::size_t>(width), ' ');
  } else if (!fullwidth) {
    text.push_back(' ');
  }
  const LineRecord* current = screen.shownline();
  // The labels take 23 characters, and two 32-bit and two 64-bit numbers at most 62, so 86 bytes
  // with the final null fit.
  char numbers[96];
  std::snprintf(numbers, sizeof numbers, "Trunc=%d Size=%ld Line=%ld Alt=%d", file.trunc,
                static_cast<long>(file.size()), static_cast<long>(current != nullptr ? linenumber(file, current) : 0),
                file.changessinceautosave);
  text += numbers;
  return text;
}

}  // namespace

std::string shownname(std::string_view name, Encoding encoding) {
  // Counted in columns, so that a UTF-8 name is never cut inside a character.
  const int width = textwidth(name, encoding);
  if (width <= static_cast<int>(kNameShown)) return std::string(name);
  // The end of the name is kept: for a width of 30 the range runs from column 7 to 30, giving 23
  // columns after the dots.
  const ByteRange tail = innerrange(name, width - static_cast<int>(kNameTail), width, encoding);
  std::string text = "...";
  text += name.substr(tail.begin, tail.size());
  return text;
}

// Paints from the back forward: the box is cleared first, then each band is blanked in its own
// colour before its text goes in, so moving a fill below its text would erase it.
void drawframe(LogicalScreen& screen) {
  if (screen.file == nullptr || screen.display == nullptr) return;
  FileBlock& file = *screen.file;
  Editor& editor = file.editor;
  DisplayRecord& d = *screen.display;
  const int top = screen.toprow;
  const int bottom = screen.bottomrow;
  const int left = screen.leftcolumn;
  const int right = screen.rightcolumn;
  auto colour = [&](int area) { return static_cast<uint8_t>(file.colours[static_cast<std::size_t>(area)]); };

  clearbox(d, top, left, bottom, right, colour(kFileareaColour));
  // Forgets the previous drawing's rows. takeback finds lines by segment 1 and edits by
  // rowchanged, so typed rows must be taken back before this runs or they are lost. The bound
  // tests rowkind alone, so the three vectors must be equally long.
  for (int row = screen.firstfilerow; row <= bottom && row < static_cast<int>(screen.rowkind.size()); ++row) {
    const auto r = static_cast<std::size_t>(row);
    screen.rowsegment[r] = 0;
    screen.rowkind[r] = kRowOther;
    screen.rowchanged[r] = 0;
  }
  // Done after the loop, which would otherwise reset a command row lying among the rows it covers.
  if (screen.commandrow >= 0 && screen.commandrow < static_cast<int>(screen.rowkind.size())) {
    screen.rowkind[static_cast<std::size_t>(screen.commandrow)] = kRowText;
  }

  fillcells(d, top, left, ' ', colour(kIdlineColour), screen.width);
  fillcells(d, screen.commandrow, screen.commandcolumn, ' ', colour(kCmdlineColour), right - screen.commandcolumn + 1);
  putstring(d, screen.commandrow, left, std::string_view("===>").substr(0, static_cast<std::size_t>(screen.width)),
            colour(kArrowColour));
  if (!screen.commandtext.empty()) {
    const int room = right - screen.commandcolumn + 1;
    // The command line of a byte file holds its bytes, shown in its code page.
    if (room > 0 && !isutf8(screen.file->encoding)) {
      putcodepage(d, screen.commandrow, screen.commandcolumn, screen.commandtext, 0, room, screen.file->codepage);
    } else if (room > 0) {
      putshown(d, screen.commandrow, screen.commandcolumn, screen.commandtext, room, editor.devices.utf8locale);
    }
    // The pending text is drawn once and dropped, even when there was no room for it; from here on
    // the display cells hold the command line.
    screen.commandtext.clear();
  }

  const std::string id = idlinetext(screen);
  putshown(d, top, left, id, screen.width, editor.devices.utf8locale);
  resetindicators(editor);  // the id line may have covered them

  if (file.dspf <= 0 && editor.settings.cmdlinetop) {
    fillcells(d, bottom, left, ' ', editor.attributes.message, screen.width);
    if (screen.width == d.columns) {
      const int count = filecount(editor);
      std::string files = std::to_string(count) + " File" + (count > 1 ? "s" : "");
      // With right at 79, "3 Files" starts at column 70 and ends at 76, leaving three blanks at
      // the edge.
      const int column = right - static_cast<int>(files.size()) - 2;
      if (column >= left) putstring(d, bottom, column, files, editor.attributes.message);
    }
  }
}

}  // namespace ostrel
