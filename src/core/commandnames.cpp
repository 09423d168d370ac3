/*
 * Looks a typed word up in the command table by abbreviation, then swaps a few symbols and AI for
 * spelled-out names; a word matching neither comes back as typed.
 */
#include "core/commandnames.h"

#include "core/abbrev.h"

namespace ostrel {

std::string fullname(std::string_view word) {
  std::string name(word);
  for (const CommandEntry& entry : kCommandTable) {
    // The first match wins; rows of minimum 0, such as "*", are passed over.
    if (entry.minimum > 0 && abbrev(word, entry.name, entry.minimum)) {
      name = entry.name;
      break;
    }
  }
  struct Special {
    std::string_view word;
    std::string_view name;
  };
  static constexpr Special kSpecials[] = {
      {"?", "QUESTION"}, {"=", "EQUAL"}, {"*", "ASTERISK"}, {"&", "AMPERSND"}, {"AI", "AUTOIN"}};
  // Tests the name found above, not the typed word: AI matches its own row, then becomes AUTOIN
  // here.
  for (const Special& special : kSpecials) {
    if (name == special.word) return std::string(special.name);
  }
  return name;
}

std::string unknowncommand(std::string_view word) {
  std::string text = "Unknown command: ";
  text += word;
  return text;
}

}  // namespace ostrel
