// The editing loop: every turn draws all logical screens, shows the queued
// messages, lets the user move and type until a key needs the command side,
// takes the typed rows back into the files and runs the key's command and the
// command lines. It returns when the ring is empty.
#pragma once

#include <string>

#include "core/commandstate.h"

namespace ostrel {

struct Editor;
struct FileBlock;
struct LogicalScreen;

// Runs turns while files remain; the current file variable is handed to every
// command, which may change it. Gives the number of files left (0).
int editloop(Editor& editor, FileBlock*& current);

// One turn of the loop; false when there is no screen to turn on.
bool editturn(Editor& editor, FileBlock*& current);

// Reads the screen's command line back into its command text: the characters
// from the command column to the right edge, without leading and trailing
// blanks.
void readcommand(LogicalScreen& screen);

// Enter for one screen: the ENTER command (BEFORE, AFTER, or IGNORE on an
// empty command line of the cursor screen) and the screen's command line.
void entercommands(Editor& editor, LogicalScreen& screen, const LogicalScreen* cursorscreen, FileBlock*& current);

// After a key with a command definition: the screen's command line.
void keycommands(Editor& editor, LogicalScreen& screen, FileBlock*& current);

// Runs one command text as the editing loop runs it (Origin::KeyDefinition
// for key definitions and the ENTER command, Origin::Typed for a typed
// command line); the text is left as the command side left it, a CMSG text
// in it, and the CMSG is no longer pending.
int runcommand(Editor& editor, FileBlock*& current, std::string& text, Origin origin);

}  // namespace ostrel
