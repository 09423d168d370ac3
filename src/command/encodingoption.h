// SET ENCODING UTF8|BYTES: how the current file's bytes are read from the screen and shown
// (UTF-8 text, a column a character; or bytes, a column a byte); the bytes themselves never
// change. QUERY ENCODING and EXTRACT /ENCODING/ report it.
#pragma once

#include "command/optiontable.h"
#include "core/commandfn.h"

namespace ostrel {

CommandFn setencoding;
CommandFn showencoding;
ExtractFn extractencoding;

}  // namespace ostrel
