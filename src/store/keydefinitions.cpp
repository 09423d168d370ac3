/*
 * Keeps an optional text for each function-key slot of a file, and a signed number for the label
 * display. setdefaults empties the table and then stores its entries through storedef, which also
 * tells the file's screens that their label lines are out of date.
 */
#include "store/keydefinitions.h"

#include <cstdlib>
#include <new>

#include "core/editor.h"
#include "devices/messages.h"
#include "store/fileblock.h"
#include "store/screenlink.h"

namespace ostrel {

namespace {

struct DefaultDefinition {
  int slot;
  std::string_view text;
};

// The blanks after Backward and Forward make their labels read as the word
// alone.
constexpr DefaultDefinition kDefaults[] = {
    {0, "Help"},        {1, "File"},           {2, "Quit"},           {3, "Edit"},
    {4, "="},           {5, "?"},              {6, "Backward  half"}, {7, "Forward   half"},
    {8, "Left 10"},     {9, "Right 10"},       {kPgUpSlot, "Backward half"},
    {kPgDnSlot, "Forward half"},
};

void marklabelsstale(FileBlock& file) {
  for (ScreenLink* screen = file.screenchain; screen != nullptr; screen = screen->nextsamefile) {
    screen->labelsstale = true;
  }
}

}  // namespace

int setdefaults(FileBlock& file) {
  for (auto& definition : file.keydefinitions) definition.reset();
  int sum = 0;
  // Each store that runs out of memory adds 4, so 0 means that all succeeded and 8 that two
  // failed.
  for (const DefaultDefinition& d : kDefaults) sum += storedef(file, d.slot, d.text);
  return sum;
}

int storedef(FileBlock& file, int slot, std::string_view text) {
  if (slot < 0 || slot >= kKeyDefinitions) return 5;
  auto& definition = file.keydefinitions[static_cast<std::size_t>(slot)];
  // The old text is destroyed before the new one is copied, so text must not view the slot's own
  // string.
  definition.reset();
  marklabelsstale(file);
  try {
    definition.emplace(text);
  } catch (const std::bad_alloc&) {
    definition.reset();
    posterror(file.editor, "Out of memory. Unable to add PF Key definition");
    return 4;
  }
  return 0;
}

std::string getdef(const FileBlock& file, int slot) {
  if (slot < 0 || slot >= kKeyDefinitions) return "*";
  const auto& definition = file.keydefinitions[static_cast<std::size_t>(slot)];
  return definition ? *definition : std::string("*");
}

void setdspf(FileBlock& file, bool on, int start) {
  // The sign of dspf holds ON or OFF, its magnitude the start key: from -11, ON with start 0 gives
  // 11.
  const int magnitude = start != 0 ? start : std::abs(static_cast<int>(file.dspf));
  file.dspf = static_cast<int16_t>(on ? magnitude : -magnitude);
  if (on) marklabelsstale(file);
}

}  // namespace ostrel
