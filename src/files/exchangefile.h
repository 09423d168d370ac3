// The exchange file "@OSTREL@.TMP" in the current directory: PUT without a
// name writes it, GET without a name reads it, and the program deletes it at
// its end when it was written. It is never reached through a symbolic link
// and is created readable by its owner only.
#pragma once

#include <string_view>

namespace ostrel {

struct OutputOpen;

inline constexpr std::string_view kExchangeName = "@OSTREL@.TMP";

// How PUT opens the exchange file for writing.
OutputOpen exchangeopen();

// True when the name is a symbolic link (dangling or not), which the exchange
// file must never be read through.
bool islink(std::string_view name);

}  // namespace ostrel
