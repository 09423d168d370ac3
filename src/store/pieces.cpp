#include "store/pieces.h"

#include "store/fileblock.h"

namespace ostrel {

bool refusepiececut(const LineRecord* line, Message& message) {
  if (!ispiece(line)) return false;
  message = kPieceCutMessage;
  return true;
}

bool mayholdpieces(const FileBlock& file) { return file.haspieces; }

}  // namespace ostrel
