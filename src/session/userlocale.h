// The user's locale, read once at start before any file is loaded: whether it
// uses UTF-8 decides whether files may be UTF-8 text and keys give characters.
#pragma once

namespace ostrel {

// Takes the character type from the environment (LC_ALL, LC_CTYPE, LANG) and
// answers whether its code set is UTF-8. When it is not, the process keeps a
// UTF-8 character type all the same (C.UTF-8): the terminal layer draws code
// page 437 glyphs and reads keys through the wide-character calls, which a C
// locale turns into blanks.
bool userlocaleisutf8();

}  // namespace ostrel
