// Synonyms: a word that stands for a command text, tried before the command
// table.
#pragma once

#include <string>
#include <string_view>

#include "core/boundedtext.h"

namespace ostrel {

struct CommandState;
struct SynonymNode;

// Replaces a user synonym of the same name, or adds one in front of every
// other. A minimum outside 1 to 7 becomes the name's length. 0, or 13 with
// "No memory for synonym".
int addsynonym(CommandState& state, std::string_view name, int minimum, std::string_view text,
               Message& message);

// The first node, newest first, whose name the word abbreviates with the
// node's minimum: its text goes to text and its minimum is returned; 0 when
// none matches.
int findsynonym(const CommandState& state, std::string_view word, std::string& text);

// The node findsynonym would use for the word (its full name, minimum and
// text, for EXTRACT SYNONYM), or nullptr when none matches.
const SynonymNode* matchingsynonym(const CommandState& state, std::string_view word);

// Removes the user synonym of exactly this name; built-in ones stay.
void dropsynonym(CommandState& state, std::string_view name);

}  // namespace ostrel
