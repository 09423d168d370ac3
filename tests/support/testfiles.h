// Small fixtures shared by the suites: an editor with files made in memory.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "core/editor.h"
#include "store/fileblock.h"

namespace ostrel::testing {

// Adds a file to the ring after the current one, holding the given lines,
// current line Top-of-File. The file becomes current.
FileBlock& addfile(Editor& editor, FileBlock*& current, const std::vector<std::string>& lines,
                   const std::string& name = "test.txt");

// The same under a UTF-8 locale, the file's text UTF-8 (its lines must be
// valid UTF-8).
FileBlock& addutf8file(Editor& editor, FileBlock*& current, const std::vector<std::string>& lines,
                       const std::string& name = "test.txt");

// The file's line texts, Top-of-File and End-of-File left out.
std::vector<std::string> linesof(const FileBlock& file);

// The line at position n from Top-of-File (0 is Top-of-File), found by
// walking the list; nullptr past End-of-File.
LineRecord* lineat(const FileBlock& file, int n);

}  // namespace ostrel::testing
