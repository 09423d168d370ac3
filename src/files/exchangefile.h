// The exchange file "@OSTREL@.TMP" in the current directory: PUT without a
// name writes it, GET without a name reads it, and the program deletes it at
// its end when it was written. It is never reached through a symbolic link,
// is created readable by its owner only, and one that stands there already is
// used only when it is a regular file of the user's (for PUT, one that no one
// else may read or write): anything else could be another user's file, or a
// file that would let others read what was put.
#pragma once

#include <string>
#include <string_view>

namespace ostrel {

struct IoBlock;

inline constexpr std::string_view kExchangeName = "@OSTREL@.TMP";

// Opens the block's file (the exchange file) for PUT, to be written over and
// cut behind the new lines at its close: created with mode 0600, or an
// existing private file of the user's. Status 214 with
// the reason on failure or refusal; nothing was written then.
void openexchangeout(IoBlock& block);

// Empty when the exchange file may be read (or does not exist); otherwise the
// text that refuses it, naming the reason (a symbolic link: the system's).
std::string exchangerefusal(std::string_view name);

}  // namespace ostrel
