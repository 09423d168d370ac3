// The ring of files in memory and the link between files and the logical
// screens that show them (as ScreenLinks: the screens themselves stand on
// the floor above).
#pragma once

#include <string_view>

namespace ostrel {

struct Editor;
struct FileBlock;
struct ScreenLink;

// Makes a new FileBlock after the current file (or as the head of an empty
// ring) and makes it current. 0, or 1 when memory is exhausted (nothing half
// built stays in the ring), or the key-definition result.
int newfileblock(Editor& editor, FileBlock*& current);

int filecount(const Editor& editor);
FileBlock* nextfile(const Editor& editor, const FileBlock& file);
FileBlock* findfile(const Editor& editor, std::string_view name);

// Unlinks the file (freed at the end of the turn) and gives the file that
// becomes current, or nullptr when the ring is now empty. The screens that
// showed it are given other files and marked for a full redraw; laying them
// out again is the screen layer's part of removing a file (removefile,
// screen/screenlist.h).
FileBlock* unlinkfile(Editor& editor, FileBlock* file);

// Moves the screen to the front of its file's screen chain (exit 99 when it is
// missing from the chain).
void makefirst(ScreenLink& screen);

// Takes the screen out of its file's chain (when it is in it).
void unlinkscreen(ScreenLink& screen);
// Shows the file on the screen: the screen goes to the front of its chain.
void attachscreen(ScreenLink& screen, FileBlock& file);

void savefileview(const ScreenLink& screen, FileBlock& file);
void loadfileview(const FileBlock& file, ScreenLink& screen);
void setfilecolours(FileBlock& file);

// True when some logical screen shows the file.
bool isshown(const FileBlock& file);

}  // namespace ostrel
