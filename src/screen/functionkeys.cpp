#include "screen/functionkeys.h"

#include "store/fileblock.h"

namespace ostrel {

int setdefaults(FileBlock& file) {
  for (auto& definition : file.keydefinitions) definition.reset();
  return 0;
}

}  // namespace ostrel
