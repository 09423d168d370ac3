/*
 * Turns a command line into a command table code: it reads the first word, strips COMMAND or
 * applies a synonym, then looks up the word that results. Whenever the text is rewritten, position
 * returns to 0 and the word is read again, so the three stay in step.
 */
#include "command/resolve.h"

#include "command/synonyms.h"
#include "core/boundedtext.h"
#include "core/commandnames.h"

namespace ostrel {

bool cutampersand(std::string& text) {
  if (text.empty() || text.front() != '&') return false;
  text.erase(0, 1);
  return true;
}

ResolvedCommand resolvecommand(const CommandState& state, std::string text) {
  ResolvedCommand resolved;
  resolved.text = std::move(text);
  std::string& copy = resolved.text;
  int& position = resolved.position;
  resolved.word = cmdword(copy, position);
  if (resolved.word == "COMMAND") {
    copy.erase(0, static_cast<std::size_t>(position));
    ltrim(copy);
    position = 0;
    resolved.word = cmdword(copy, position);
    resolved.prefixed = true;
  } else if (resolved.word != "MACRO") {
    std::string replacement;
    if (findsynonym(state, resolved.word, replacement) != 0) {
      // The operands are kept from just behind the old word. The new word is not checked for a
      // synonym again, so synonyms cannot chain or loop.
      copy = replacement + copy.substr(static_cast<std::size_t>(position));
      if (copy.size() > kCommandMax) copy.resize(kCommandMax);
      position = 0;
      resolved.word = cmdword(copy, position);
    }
  }
  resolved.code = lookupword(kCommandTable, resolved.word);
  return resolved;
}

}  // namespace ostrel
