/*
 * Holds the constant table that tells the queue how to treat a prefix command code, and prefixrow,
 * which reaches a row by index instead of searching. Because code n must sit at index n - 1, the
 * row order is part of the lookup, and a compile-time check guards it. In the queue, placeprefix
 * goes by a row's placement, pending by its completion, and the overlap test by its overlap rule
 * and block flag. The rows are constants with static lifetime, so a returned pointer stays good
 * for the whole run.
 */
#include "prefix/prefixcodes.h"

#include "prefix/formatoperations.h"
#include "prefix/lineoperations.h"
#include "prefix/prefixtable.h"

namespace ostrel {

namespace {

using namespace prefixcode;
using P = Placement;
using C = Completion;
using O = OverlapRule;

// The shifts (<, >, <<, >>), TF, TJ and CE are placed, paired and checked
// for overlap here; their operations are the text formatting's, and until
// they are in the program their rows run nothing, which the queue answers as
// an unknown command. A destination never runs: alone it is always pending.
constexpr PrefixCodeRow kRows[] = {
    // code             placement      completion             overlap         block weight changes run
    {kDelete,           P::Counted,     C::Complete,           O::Range,       true,  10, true,  prefixdelete},
    {kMakeCurrent,      P::Single,      C::Complete,           O::FirstLine,   false, 50, false, prefixcurrent},
    {kBefore,           P::Destination, C::Source,             O::Destination, false, 0,  false, nullptr},
    {kAfter,            P::Destination, C::Source,             O::Destination, false, 0,  false, nullptr},
    {kReplicate,        P::Single,      C::Complete,           O::FirstLine,   false, 40, true,  prefixreplicate},
    {kCopy,             P::Source,      C::Destination,        O::Source,      true,  30, true,  prefixcopy},
    {kMove,             P::Source,      C::Destination,        O::Source,      true,  30, true,  prefixmove},
    {kShiftLeft,        P::Single,      C::Complete,           O::FirstLine,   false, 30, true,  prefixshiftleft},
    {kShiftRight,       P::Single,      C::Complete,           O::FirstLine,   false, 30, true,  prefixshiftright},
    {kAdd,              P::Single,      C::Complete,           O::FirstLine,   false, 60, true,  prefixadd},
    {kBlockReplicate,   P::BlockEnd,    C::BothEnds,           O::Range,       true,  40, true,  prefixreplicate},
    {kBlockDelete,      P::BlockEnd,    C::BothEnds,           O::Range,       true,  10, true,  prefixdelete},
    {kBlockCopy,        P::BlockEnd,    C::EndsAndDestination, O::Source,      true,  30, true,  prefixcopy},
    {kBlockMove,        P::BlockEnd,    C::EndsAndDestination, O::Source,      true,  30, true,  prefixmove},
    {kBlockShiftLeft,   P::BlockEnd,    C::BothEnds,           O::Range,       true,  30, true,  prefixshiftleft},
    {kBlockShiftRight,  P::BlockEnd,    C::BothEnds,           O::Range,       true,  30, true,  prefixshiftright},
    {kScale,            P::Row,         C::Complete,           O::None,        false, 0,  false, prefixscale},
    {kTabline,          P::Row,         C::Complete,           O::None,        false, 0,  false, prefixtabline},
    {kFlow,             P::BlockEnd,    C::BothEnds,           O::Range,       true,  30, true,  prefixflow},
    {kJustify,          P::BlockEnd,    C::BothEnds,           O::Range,       true,  30, true,  prefixjustify},
    {kCentre,           P::Counted,     C::Complete,           O::Range,       true,  30, true,  prefixcentre},
    {kStructured,       P::Row,         C::Complete,           O::FirstLine,   false, 70, true,  prefixstructured},
    {kMarker,           P::Row,         C::Complete,           O::FirstLine,   false, 70, true,  prefixstructured},
    {kPoint,            P::Point,       C::Complete,           O::FirstLine,   false, 0,  false, prefixnameline},
};

// Both tests are needed: the loop alone would accept a table whose last rows are missing, and the
// size alone would accept two rows swapped.
constexpr bool rowsincodeorder() {
  for (int i = 0; i < static_cast<int>(std::size(kRows)); ++i) {
    // Index 0 must hold code 1, kDelete, and index 23 must hold code 24, kPoint.
    if (kRows[i].code != i + 1) return false;
  }
  // With one row too few, prefixrow(24) would read past the end of the array.
  return std::size(kRows) == kLast;
}
// A new code therefore needs kLast raised and its row added at the matching place, or the build
// stops.
static_assert(rowsincodeorder(), "one row for each code from 1 to 24, in order");

}  // namespace

// The range test comes before the indexing, so the 0 of an entry without a code and the -1 of a
// failed lookup both give nullptr, which callers must test for. Code 13, for example, gives
// kRows[12], the row of kBlockCopy.
const PrefixCodeRow* prefixrow(int code) {
  if (!isprefixcode(code)) return nullptr;
  return &kRows[code - 1];
}

}  // namespace ostrel
