/*
 * Turns key codes into slots of a file's key definitions, and those definitions into fixed-width
 * label text. Lookup and labels share one numbering, where key n has slot n-1. Label lines are
 * cached per screen and rebuilt only while their stale flag is set, before the lines go to the
 * display.
 */
#include "screen/functionkeys.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <new>

#include "core/commandnames.h"
#include "core/words.h"
#include "devices/keycodes.h"
#include "screen/draw.h"
#include "screen/logicalscreen.h"
#include "devices/messages.h"
#include "core/editor.h"
#include "store/fileblock.h"

namespace ostrel {

namespace {

constexpr int kKeys = 40;
constexpr std::size_t kLabelShown = 9;   // characters of a definition a label shows
constexpr std::size_t kFieldWidth = 16;  // "Fnn=" and twelve blanks
constexpr std::size_t kFieldsPerLine = 5;

// The key numbers as the label fields show them.
constexpr std::array<std::string_view, kKeys> kKeyNumbers = {
    "1 ", "2 ", "3 ", "4 ", "5 ", "6 ", "7 ", "8 ", "9 ", "10", "11", "12", "13", "14",
    "15", "16", "17", "18", "19", "20", "21", "22", "23", "24", "25", "26", "27", "28",
    "29", "30", "31", "32", "33", "34", "35", "36", "37", "38", "39", "40"};

// What a key's field shows: a SET or MACRO definition by what follows its
// command word, any other by its whole text.
std::string labelof(const std::string& definition) {
  int position = 0;
  const std::string word = cmdword(definition, position);
  const std::string name = fullname(word);
  if (name == "SET" || name == "MACRO") {
    skipblanks(definition, position);
    return definition.substr(static_cast<std::size_t>(position), kLabelShown);
  }
  return definition.substr(0, kLabelShown);
}

// Slots count from zero and the function keys come in two code ranges: pf(10) gives 9, pf(11)
// gives 10, pf(40) gives 39. -1 means the key has no slot.
int slotofkey(int keycode) {
  if (keycode >= key::pf(1) && keycode <= key::pf(10)) return keycode - key::pf(1);
  if (keycode >= key::pf(11) && keycode <= key::pf(40)) return keycode - key::pf(11) + 10;
  if (keycode == key::kPageUp) return kPgUpSlot;
  if (keycode == key::kPageDown) return kPgDnSlot;
  return -1;
}

}  // namespace

bool hasdefinition(int keycode) { return keycode == key::kEscape || slotofkey(keycode) >= 0; }

std::string keydef(const FileBlock* file, int keycode) {
  // Tested before Escape, so without a file even Escape gives "*".
  if (file == nullptr) return "*";
  if (keycode == key::kEscape) return "Quit";
  const int slot = slotofkey(keycode);
  return slot >= 0 ? getdef(*file, slot) : std::string("*");
}

void buildlabels(LogicalScreen& screen) {
  screen.labelsstale = false;
  if (screen.file == nullptr) return;
  const FileBlock& file = *screen.file;
  // The sign is dropped and the result kept within 1 to 40: -3 starts at F3, 0 at F1.
  int keynumber = std::clamp(std::abs(static_cast<int>(file.dspf)), 1, kKeys);
  for (std::string& line : screen.labellines) {
    line.assign(kLabelWidth, ' ');
    for (std::size_t f = 0; f < kFieldsPerLine; ++f) {
      const std::size_t at = kFieldWidth * f;
      line[at] = 'F';
      line.replace(at + 1, 2, kKeyNumbers[static_cast<std::size_t>(keynumber - 1)]);
      line[at + 3] = '=';
      const std::string definition = getdef(file, keynumber - 1);
      if (definition != "*") {
        const std::string label = labelof(definition);
        // With at = 16, "F" is in column 16, "=" in 19 and the label in 21 to 29 at most, so two
        // blanks part it from the next field.
        line.replace(at + 5, label.size(), label);
      }
      // Numbering runs on across lines and wraps: a start at 38 gives 38, 39, 40, 1, 2.
      keynumber = keynumber == kKeys ? 1 : keynumber + 1;
    }
  }
}

void showkeylabels(Editor& editor) {
  for (auto& screen : editor.screens) {
    // A screen passed over here keeps its stale flag, so its labels are rebuilt once it qualifies.
    if (screen->file == nullptr || screen->file->inputmode || screen->file->dspf <= 0) continue;
    if (screen->labelsstale) buildlabels(*screen);
  }
  showlabels(editor);
}

}  // namespace ostrel
