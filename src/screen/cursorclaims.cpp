/*
 * Settles one cursor position for the whole ring of files and notes the line under the cursor for
 * later commands. forgetsavedcursor resets every file in the ring and savecursor then fills in
 * one, so the reset has to come first.
 */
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
    // A tie keeps the earlier screen: with claims 2, 5 and 5 the second one wins.
    if (claimant == nullptr || screen->cursorclaim > claimant->cursorclaim) claimant = screen.get();
  }
  if (claimant == nullptr) return;
  const ScreenPosition at = claimant->file->rememberedcursor;
  for (FileBlock* file = editor.ringhead.get(); file != nullptr; file = file->nextfile.get()) {
    file->rememberedcursor = at;
  }
}

void forgetsavedcursor(Editor& editor, int row, int column) {
  for (FileBlock* file = editor.ringhead.get(); file != nullptr; file = file->nextfile.get()) {
    file->savedcursor = {static_cast<int16_t>(row), static_cast<int16_t>(column)};
    file->marks[kSavedCursorSlot] = nullptr;
    file->savedcursorcolumn = kPrefixColumn;
  }
}

void savecursor(LogicalScreen& cursorscreen, int row) {
  if (cursorscreen.file == nullptr) return;
  FileBlock& file = *cursorscreen.file;
  LineRecord* line = cursorline(file);
  const int16_t column = line != nullptr ? file.cursorlinecolumn : kPrefixColumn;
  file.marks[kSavedCursorSlot] = line;
  file.savedcursorcolumn = column;
  // On the command row the home line stays as it was; on another row it is replaced, even by null
  // when the cursor is on no file line.
  if (row != cursorscreen.commandrow) {
    file.marks[kHomeLineSlot] = line;
    file.homecolumn = column;
  }
}

}  // namespace ostrel
