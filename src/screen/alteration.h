// What a routine that changes a file's lines does with each alteration: the
// main loop's choice counts it and writes the autosave copy when the file's
// interval is reached (files/autosave.h, a floor above); the default only
// counts. The typed rows of a turn, power typing and the formatting commands
// all take one.
#pragma once

namespace ostrel {

struct FileBlock;

using AlterationFn = void(FileBlock& file);
void countonly(FileBlock& file);

}  // namespace ostrel
