// The prefix command table: ten rows for synonyms, then the built-in names,
// each with the code of its operation. Names are matched exactly after the
// typed text is upper-cased, the first matching row winning.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/boundedtext.h"

namespace ostrel {

struct Editor;

// The operation codes of the table's rows.
namespace prefixcode {
inline constexpr int16_t kDelete = 1;           // D
inline constexpr int16_t kMakeCurrent = 2;      // /
inline constexpr int16_t kBefore = 3;           // P, B: destination before the line
inline constexpr int16_t kAfter = 4;            // F: destination after the line
inline constexpr int16_t kReplicate = 5;        // R, one double quote
inline constexpr int16_t kCopy = 6;             // C
inline constexpr int16_t kMove = 7;             // M
inline constexpr int16_t kShiftLeft = 8;        // <
inline constexpr int16_t kShiftRight = 9;       // >
inline constexpr int16_t kAdd = 10;             // A, I
inline constexpr int16_t kBlockReplicate = 11;  // RR, two double quotes
inline constexpr int16_t kBlockDelete = 12;     // DD
inline constexpr int16_t kBlockCopy = 13;       // CC
inline constexpr int16_t kBlockMove = 14;       // MM
inline constexpr int16_t kBlockShiftLeft = 15;  // <<
inline constexpr int16_t kBlockShiftRight = 16; // >>
inline constexpr int16_t kScale = 17;           // SCALE
inline constexpr int16_t kTabline = 18;         // TABL
inline constexpr int16_t kFlow = 19;            // TF
inline constexpr int16_t kJustify = 20;         // TJ
inline constexpr int16_t kCentre = 21;          // CE
inline constexpr int16_t kStructured = 22;      // SI
inline constexpr int16_t kMarker = 23;          // the structured-input line's marker
inline constexpr int16_t kPoint = 24;           // .name
inline constexpr int16_t kLast = 24;
}  // namespace prefixcode

inline constexpr bool isprefixcode(int code) { return code >= 1 && code <= prefixcode::kLast; }

// The marker of the structured-input line: five BEL characters, shown in the
// prefix field of the line that waits for typing.
inline constexpr std::string_view kMarkerName = "\a\a\a\a\a";

// The code of the text (upper-cased first), or -1 when the text is empty or
// names no row.
int lookupprefix(const Editor& editor, std::string_view text);

// SET PREFIX SYNONYM: the new name stands for the old name's command in
// every file until the program ends. 0, or 5 with the refusal.
int storeprefixsynonym(Editor& editor, std::string_view newname, std::string_view oldname, Message& message);

}  // namespace ostrel
