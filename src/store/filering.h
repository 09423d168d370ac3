// The ring of files in memory and the link between files and the logical
// screens that show them.
#pragma once

#include <string_view>

namespace ostrel {

struct Editor;
struct FileBlock;
struct LogicalScreen;

// Makes a new FileBlock after the current file (or as the head of an empty
// ring) and makes it current. 0, or 1 when memory is exhausted (nothing half
// built stays in the ring), or the key-definition result.
int newfileblock(Editor& editor, FileBlock*& current);

int filecount(const Editor& editor);
FileBlock* nextfile(const Editor& editor, const FileBlock& file);
FileBlock* findfile(const Editor& editor, std::string_view name);

// Unlinks the file (freed at the end of the turn) and gives the file that
// becomes current, or nullptr when the ring is now empty. The screens that
// showed it are given other files.
FileBlock* removefile(Editor& editor, FileBlock* file);

// Moves the screen to the front of its file's screen chain (exit 99 when it is
// missing from the chain).
void makefirst(LogicalScreen& screen);

// Takes the screen out of its file's chain (when it is in it).
void unlinkscreen(LogicalScreen& screen);
// Shows the file on the screen: the screen goes to the front of its chain.
void attachscreen(LogicalScreen& screen, FileBlock& file);

void savefileview(const LogicalScreen& screen, FileBlock& file);
void loadfileview(const FileBlock& file, LogicalScreen& screen);
void setfilecolours(FileBlock& file);

// True when some logical screen shows the file.
bool isshown(const FileBlock& file);

}  // namespace ostrel
