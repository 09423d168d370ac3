// SET ENCODING UTF8|BYTES [BOM|NOBOM]: how the current file's bytes are read from the screen
// and shown (UTF-8 text, a column a character; or bytes, a column a byte); the bytes
// themselves never change. BOM and NOBOM add or take away the UTF-8 byte-order mark written
// before line 1 (kept aside when the file was read, never part of a line). QUERY ENCODING
// and EXTRACT /ENCODING/ report both.
#pragma once

#include "command/optiontable.h"
#include "core/commandfn.h"

namespace ostrel {

CommandFn setencoding;
CommandFn showencoding;
ExtractFn extractencoding;

}  // namespace ostrel
