// The operations through which every change to a file's lines goes. They keep
// every line number right (ask linenumber() in store/linenumbers.h for one)
// and repair every reference to a line that the program keeps: the file's
// current line, each screen's current line and the mark slots.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/boundedtext.h"
#include "store/linenumbers.h"
#include "store/linerecord.h"

namespace ostrel {

struct Editor;
struct FileBlock;

// A new unlinked record with a copy of the text (and of the form); nullptr
// (with the error "Out of memory. Unable to add line to file" posted) when
// memory is exhausted.
LineRecord* makeline(Editor& editor, std::string_view text, const LineForm& form = {}, std::size_t indent = 0);
void freeline(Editor& editor, LineRecord* record);

// The program is ending: every file is saved or abandoned, so the records of
// the files, their journals and the recover list are not freed one by one but
// go with the line pool when the Editor goes (store/linerecord.h).
void abandonlines(Editor& editor);

// Links a new line after the position (before End-of-File when the position is
// End-of-File); every line number stays right, so no renumber is needed after
// it. Trailing blanks are cut from the caller's text; an empty text is stored
// as one blank.
LineRecord* addline(FileBlock& file, LineRecord* position, std::string& text);
// The same for a line with a form of its own (a line read from a file): the
// text after indent blanks, cut the same way without touching the caller's;
// a piece that the next piece follows keeps its trailing blanks (store/pieces.h).
LineRecord* addline(FileBlock& file, LineRecord* position, std::string_view text, const LineForm& form,
                    std::size_t indent = 0);

// Links a record made by makeline after the position as addline does, for a
// caller that made every record of a change before changing anything.
void linkline(FileBlock& file, LineRecord* position, LineRecord* record);

// Replaces the line's text with a new record and repairs every reference.
// The new record keeps the old one's line end, indentation and the bytes it
// was read as (or takes the form given); with a new text those bytes are
// marked as the line's old form. Trailing blanks are cut, but for a piece
// that the next piece follows. 0, or 4 with "Out of memory. Unable to
// replace line in file".
int replaceline(FileBlock& file, std::string& text, LineRecord*& line, Message& message,
                const LineForm* form = nullptr);

// Deletes first up to but not including stop into the recover list; every
// line number stays right. The deleted lines have no number (linenumber gives
// 0) until they are linked back and renumbered. While the file keeps an undo
// journal, the journal keeps the records and the recover list copies of them.
void deletelines(FileBlock& file, LineRecord* first, LineRecord* stop);

// Numbers the line and every line after it from its predecessor's number. Only
// a caller that linked, unlinked or moved records itself needs it, and it must
// come before any other routine here touches the file: the lines before the
// given line must be where they were. It costs the lines from the nearest one
// before it that is counted from Top-of-File to the end of the file.
void renumber(FileBlock& file, LineRecord* line);

// A run of lines taken out of their order to be put in a new one (SORT).
struct GatheredRun {
  LineRecord* before = nullptr;
  LineRecord* after = nullptr;
  RunNumbers numbers;
};

// The lines from first on, as many as lines holds, into lines in file order.
// Until relinklines puts them back, each carries its index there in place of
// its number: nothing may ask their numbers in between (the sort reads only
// their texts).
GatheredRun gatherlines(FileBlock& file, LineRecord* first, std::span<LineRecord*> lines);

// Links the gathered lines in the order, which must hold exactly them, in one
// pass over it that writes each record once: its links and its number (every
// line keeps a right number, the lines after the run keep theirs). No record
// leaves the file, so the current lines and marks stay valid. With an undo
// journal the step keeps where each line stood, 4 bytes a line; false when
// memory for that cannot be had: the lines stand in the order all the same,
// and the file's undo history begins again from there.
bool relinklines(FileBlock& file, const GatheredRun& run, std::span<LineRecord* const> order);

// Moves up to count lines from the front of the recover list back into the
// file after the position (before End-of-File when the position is
// End-of-File), in the list's order, and numbers them and the lines after
// them. Gives how many came back.
int recoverlines(FileBlock& file, LineRecord* position, int count);

// Moves the references to old onto replacement; mark slots onto newmark.
void fixrefs(FileBlock& file, LineRecord* old, LineRecord* replacement, LineRecord* newmark);

// Copies the record's text; a missing record is an internal failure (exit 99).
void assignstring(std::string& buffer, const LineRecord* record);

// Applies a field typed on the screen (columns first .. end-1, from 0) to the
// line. Return code as replaceline; on a piece of a longer line, typed text
// that TRUNC would cut refuses the field (kPieceCutRc, the line unchanged).
int overlayline(std::string_view typed, int first, int end, FileBlock& file, LineRecord*& line,
                int& truncations, Message& message);

// Trailing blanks removed in place.
void cuttrailingblanks(std::string& text);

// Returns the first broken invariant of the file's list and references, or an
// empty text when all hold. For tests and the test runner.
std::string checkfile(const FileBlock& file);
std::string checkrecoverlist(const Editor& editor);

}  // namespace ostrel
