// A line read from disk that is longer than a line may be in memory is held as
// pieces: records that follow one another and are written back without line
// ends between them (store/lineend.h, LineBreak::Joined). An edit may change a
// piece, but text that an edit would push past the piece's end would be cut
// out of the middle of the line on disk, so such an edit is refused instead.
#pragma once

#include <string_view>
#include <vector>

#include "core/boundedtext.h"
#include "core/returncodes.h"
#include "store/linerecord.h"

namespace ostrel {

struct FileBlock;

inline constexpr std::string_view kPieceCutMessage =
    "Line too long to change here: this piece of it would be cut; shorten it first";
inline constexpr int kPieceCutRc = rc::kInvalid;

// A piece of a longer line: one whose next piece follows without a line end,
// or one that follows the piece before it so.
inline bool ispiece(const LineRecord* line) {
  return line->linebreakkind() == LineBreak::Joined || line->continues != 0;
}

// True (with the message set) when the line is a piece: the caller's edit,
// which would cut text from the line, must not be made.
bool refusepiececut(const LineRecord* line, Message& message);

// Whether the file may hold pieces: set when a piece is linked into it and
// never cleared, so that a command over many lines looks for pieces to
// refuse only in a file that may have them.
bool mayholdpieces(const FileBlock& file);

// A piece and the piece that follows it on disk, as they stand before lines are put in
// another order.
struct PieceLink {
  LineRecord* piece = nullptr;
  LineRecord* next = nullptr;
};

// The links of the pieces from first up to but not including stop, and of the line before
// first: none in a file without pieces.
std::vector<PieceLink> piecelinks(const FileBlock& file, LineRecord* first, const LineRecord* stop);

// After the lines were put in another order (SORT): a piece no longer followed by the piece
// that followed it gets a line end, and that piece no longer continues another, so that the
// file is written as its lines are shown instead of gluing pieces of different lines. 0, or
// replaceline's code.
int partmovedpieces(FileBlock& file, const std::vector<PieceLink>& links, Message& message);

}  // namespace ostrel
