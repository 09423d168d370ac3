#include "screen/functionkeys.h"

#include <new>

#include "screen/messages.h"
#include "session/editor.h"
#include "store/fileblock.h"

namespace ostrel {

int setdefaults(FileBlock& file) {
  for (auto& definition : file.keydefinitions) definition.reset();
  return 0;
}

int storedef(FileBlock& file, int slot, std::string_view text) {
  for (LogicalScreen* screen = file.screenchain; screen != nullptr; screen = screen->nextsamefile) {
    screen->labelsstale = true;
  }
  auto& definition = file.keydefinitions[static_cast<std::size_t>(slot)];
  definition.reset();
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
  const auto& definition = file.keydefinitions[static_cast<std::size_t>(slot)];
  return definition ? *definition : std::string("*");
}

}  // namespace ostrel
