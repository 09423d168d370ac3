// The return codes that command handlers give, by name.
#pragma once

namespace ostrel::rc {

inline constexpr int kOk = 0;
inline constexpr int kLimit = 1;          // success at a limit, or nothing done
inline constexpr int kNotFound = 2;       // target not found
inline constexpr int kNoMemory = 4;       // replaceline out of memory; also CHANGE not found
inline constexpr int kInvalid = 5;        // invalid or missing operand
inline constexpr int kNoFile = 6;         // no file, or the REXX interface unavailable
inline constexpr int kChanged = 12;       // a changed file was not quit
inline constexpr int kReadOnly = 12;      // the file is READONLY (store/readonly.h)
inline constexpr int kNesting = 20;       // macro nesting too deep
inline constexpr int kMacroNotFound = -1;
inline constexpr int kUnknown = -3;       // unknown command, or not allowed from REXX

// True for the codes the dispatcher posts as errors.
constexpr bool iserror(int code) { return code > 1 || code < 0; }

}  // namespace ostrel::rc
