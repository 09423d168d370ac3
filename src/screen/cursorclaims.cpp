#include "screen/cursorclaims.h"

#include "core/editor.h"
#include "core/displayrecord.h"
#include "screen/logicalscreen.h"
#include "store/fileblock.h"

namespace ostrel {

void syncursor(Editor& editor) {
  const DisplayRecord* d = editor.devices.display.get();
  if (d == nullptr) return;
  const LogicalScreen* claimant = nullptr;
  for (const auto& screen : editor.screens) {
    if (screen->file == nullptr || screen->cursorclaim <= 0) continue;
    const ScreenPosition at = screen->file->rememberedcursor;
    if (!d->inside(at.row, at.column)) continue;
    if (claimant == nullptr || screen->cursorclaim > claimant->cursorclaim) claimant = screen.get();
  }
  if (claimant == nullptr) return;
  const ScreenPosition at = claimant->file->rememberedcursor;
  for (FileBlock* file = editor.ringhead.get(); file != nullptr; file = file->nextfile.get()) {
    file->rememberedcursor = at;
  }
}

}  // namespace ostrel
