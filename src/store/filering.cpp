/*
 * Keeps the open files in a singly linked list that starts at the editor's head, where each block
 * owns the next, and treats it as a ring by wrapping from the end to the head. Each file also
 * heads a chain of the screens that show it, so an empty chain means the file is not shown. A
 * removed file first loses its chain, then moves to the editor's trash, and its screens are
 * attached to other files, whose saved views they load.
 */
#include "store/filering.h"

#include <cstdio>
#include <new>

#include "store/prefixstore.h"
#include "store/keydefinitions.h"
#include "store/screenlink.h"
#include "devices/messages.h"
#include "core/editor.h"
#include "core/fatal.h"
#include "store/fileblock.h"
#include "store/linenumbers.h"
#include "store/linestore.h"
#include "core/trymake.h"

namespace ostrel {

int newfileblock(Editor& editor, FileBlock*& current) {
  std::unique_ptr<FileBlock> block = trymake<FileBlock>(editor);
  if (!block) return 1;
  block->topoffile = makeline(editor, " ");
  block->endoffile = makeline(editor, " ");
  if (block->topoffile == nullptr || block->endoffile == nullptr) {
    // The block frees only what is linked from Top-of-File.
    if (block->topoffile == nullptr) freeline(editor, block->endoffile);
    return 1;
  }
  // From this link on, End-of-File is freed together with the block.
  block->topoffile->next = block->endoffile;
  block->endoffile->previous = block->topoffile;
  startnumbering(*block);
  block->currentline = block->topoffile;
  block->prefixstorage = trymake<PrefixStore>();
  if (!block->prefixstorage) posterror(editor, "No storage for prefix.");
  setfilecolours(*block);

  // The raw pointer is taken first because the moves below leave block empty.
  FileBlock* added = block.get();
  if (!editor.ringhead) {
    editor.ringhead = std::move(block);
  } else {
    // With no current file the new one goes in after the head. In a ring A, B, C with B current
    // the order becomes A, B, new, C.
    FileBlock* after = current != nullptr ? current : editor.ringhead.get();
    block->nextfile = std::move(after->nextfile);
    after->nextfile = std::move(block);
  }
  current = added;
  // A nonzero result does not undo the insertion: the block is already in the ring and current.
  const int result = setdefaults(*added);
  added->name.clear();
  added->dspf = 1;
  return result;
}

int filecount(const Editor& editor) {
  int count = 0;
  for (const FileBlock* f = editor.ringhead.get(); f != nullptr; f = f->nextfile.get()) ++count;
  return count;
}

FileBlock* nextfile(const Editor& editor, const FileBlock& file) {
  return file.nextfile ? file.nextfile.get() : editor.ringhead.get();
}

FileBlock* findfile(const Editor& editor, std::string_view name) {
  for (FileBlock* f = editor.ringhead.get(); f != nullptr; f = f->nextfile.get()) {
    if (f->name == name) return f;
  }
  return nullptr;
}

bool isshown(const FileBlock& file) { return file.screenchain != nullptr; }

void unlinkscreen(ScreenLink& screen) {
  FileBlock* file = screen.file;
  if (file == nullptr) return;
  for (ScreenLink** link = &file->screenchain; *link != nullptr; link = &(*link)->nextsamefile) {
    if (*link == &screen) {
      *link = screen.nextsamefile;
      break;
    }
  }
  screen.nextsamefile = nullptr;
}

// Does not take the screen out of an earlier chain, so that has to be done first; unlinkfile does
// it by detaching the whole chain.
void attachscreen(ScreenLink& screen, FileBlock& file) {
  screen.file = &file;
  screen.labelsstale = true;  // the labels show the keys of the file shown
  screen.nextsamefile = file.screenchain;
  file.screenchain = &screen;
}

FileBlock* unlinkfile(Editor& editor, FileBlock* file) {
  ScreenLink* chain = file->screenchain;
  file->screenchain = nullptr;

  // Unlink from the ring; the block waits in the trash until the turn ends.
  FileBlock* becomescurrent = nullptr;
  Owned<FileBlock> removed;
  // Removing the head makes its successor current, removing another file makes the one before it
  // current: from A, B, C, losing A gives B and losing B gives A.
  if (editor.ringhead.get() == file) {
    removed = std::move(editor.ringhead);
    editor.ringhead = std::move(removed->nextfile);
    becomescurrent = editor.ringhead.get();
  } else {
    // The file must be in this ring, since the walk ends only on finding it.
    FileBlock* before = editor.ringhead.get();
    while (before->nextfile.get() != file) before = before->nextfile.get();
    removed = std::move(before->nextfile);
    before->nextfile = std::move(removed->nextfile);
    becomescurrent = before;
  }
  editor.trash.push_back(std::move(removed));

  if (!editor.ringhead) {
    // It was the only file, so every screen that shows a file is in its chain.
    for (ScreenLink* screen = chain; screen != nullptr;) {
      ScreenLink* following = screen->nextsamefile;
      screen->file = nullptr;
      screen->nextsamefile = nullptr;
      screen->view.currentline = nullptr;
      screen = following;
    }
    return nullptr;
  }

  FileBlock* candidate = becomescurrent;
  for (ScreenLink* screen = chain; screen != nullptr;) {
    ScreenLink* following = screen->nextsamefile;
    FileBlock* target = candidate;
    for (;;) {
      // The first unshown file from the candidate on is taken. Screens placed earlier in this loop
      // count as well, because attachscreen has already put them in their new chains.
      if (!isshown(*target)) break;
      FileBlock* after = nextfile(editor, *target);
      if (after == candidate) {
        // every file is shown: the file before the candidate
        target = candidate;
        while (nextfile(editor, *target) != candidate) target = nextfile(editor, *target);
        break;
      }
      target = after;
    }
    screen->fullredraw = true;
    screen->file = nullptr;
    attachscreen(*screen, *target);
    loadfileview(*target, *screen);
    screen->commandtext.clear();
    // The next screen starts its search one file further on, which spreads the screens when every
    // file is shown. With A, B, C all shown and A as candidate, the first screen gets C and the
    // next, starting from B, gets A.
    candidate = nextfile(editor, *candidate);
    screen = following;
  }
  return becomescurrent;
}

// The order of the chain matters to the journal: takeview records the lines of the first four
// screens only.
void makefirst(ScreenLink& screen) {
  FileBlock* file = screen.file;
  if (file == nullptr || file->screenchain == nullptr || file->screenchain == &screen) return;
  ScreenLink** link = &file->screenchain;
  while (*link != nullptr && *link != &screen) link = &(*link)->nextsamefile;
  if (*link == nullptr) internalfailure("Invalid file screen chain in makefirst\n", stderr);
  *link = screen.nextsamefile;
  screen.nextsamefile = file->screenchain;
  file->screenchain = &screen;
}

// Copies the same six fields that loadfileview copies back, so a field added to one belongs in the
// other too.
void savefileview(const ScreenLink& screen, FileBlock& file) {
  file.currentline = screen.view.currentline;
  file.scaleon = screen.view.scaleon;
  file.scale = screen.view.scale;
  file.tablineon = screen.view.tablineon;
  file.tabline = screen.view.tabline;
  file.curline = screen.view.curline;
}

void loadfileview(const FileBlock& file, ScreenLink& screen) {
  screen.view.currentline = file.currentline;
  screen.view.scaleon = file.scaleon;
  screen.view.scale = file.scale;
  screen.view.tablineon = file.tablineon;
  screen.view.tabline = file.tabline;
  screen.view.curline = file.curline;
}

void setfilecolours(FileBlock& file) {
  static constexpr int16_t kColour[kColourAreas] = {15, 15, 15, 10, 15, 14, 10, 14, 15, 14, 15};
  static constexpr int16_t kMono[kColourAreas] = {15, 7, 15, 7, 15, 15, 7, 15, 7, 15, 15};
  const Attributes& attributes = file.editor.attributes;
  const int16_t* table = attributes.colour ? kColour : kMono;
  for (int area = 0; area < kColourAreas; ++area) {
    file.colours[area] = static_cast<int16_t>(table[area] | attributes.background);
  }
}

}  // namespace ostrel
