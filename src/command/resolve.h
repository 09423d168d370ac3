// The command word of a command line: the one reading that decides what
// runs, shared by the dispatcher and the commands a REXX macro sends, so
// that what a macro is refused is exactly what would have run.
#pragma once

#include <string>

#include "core/words.h"

namespace ostrel {

struct CommandState;

struct ResolvedCommand {
  std::string text;       // the command after COMMAND is cut off or a synonym applied
  std::string word;       // the command word, upper-cased
  int position = 0;       // just behind the word in text, where the operands start
  int code = kNoMatch;    // the word's row in the command table
  bool prefixed = false;  // the word came after COMMAND: no synonym, no implicit macro
};

// A leading "&" asks the command line to keep the command's text and is no
// part of the command: cuts it off and tells whether there was one.
bool cutampersand(std::string& text);

// A leading COMMAND is cut off with the blanks behind it and the next word
// taken; otherwise, unless the word is MACRO, a matching synonym replaces the
// word (the text cut to the command length) and the word is taken again.
ResolvedCommand resolvecommand(const CommandState& state, std::string text);

}  // namespace ostrel
