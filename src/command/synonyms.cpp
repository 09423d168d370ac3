/*
 * Keeps user and built-in synonyms in two lists of CommandState and searches each from its back,
 * so the node added last wins. A user synonym hides a built-in one that the same word matches, and
 * adding or dropping touches the user list only.
 */
#include "command/synonyms.h"

#include <algorithm>
#include <new>

#include "core/abbrev.h"
#include "core/commandstate.h"
#include "core/returncodes.h"

namespace ostrel {

namespace {

// For a five-letter name, a minimum of 0 or 9 gives 5, so the word must then be the full name.
int16_t keptminimum(std::string_view name, int minimum) {
  if (minimum >= 1 && minimum <= 7) return static_cast<int16_t>(minimum);
  return static_cast<int16_t>(name.size());
}

const SynonymNode* matchin(const std::vector<SynonymNode>& part, std::string_view word) {
  for (auto node = part.rbegin(); node != part.rend(); ++node) {
    if (abbrev(word, node->name, node->minimum)) return &*node;
  }
  return nullptr;
}

}  // namespace

int addsynonym(CommandState& state, std::string_view name, int minimum, std::string_view text,
               Message& message) {
  // Dropping first keeps names unique in the user list and makes the replacement its newest node.
  dropsynonym(state, name);
  try {
    state.usersynonyms.push_back({std::string(name), keptminimum(name, minimum), std::string(text)});
  } catch (const std::bad_alloc&) {
    message = "No memory for synonym";
    return 13;
  }
  return rc::kOk;
}

// The result points into a vector, so a later add or drop can invalidate it.
const SynonymNode* matchingsynonym(const CommandState& state, std::string_view word) {
  const SynonymNode* node = matchin(state.usersynonyms, word);
  return node != nullptr ? node : matchin(state.builtinsynonyms, word);
}

int findsynonym(const CommandState& state, std::string_view word, std::string& text) {
  const SynonymNode* node = matchingsynonym(state, word);
  if (node == nullptr) return 0;
  text = node->text;
  return node->minimum;
}

void dropsynonym(CommandState& state, std::string_view name) {
  auto& part = state.usersynonyms;
  auto found = std::find_if(part.begin(), part.end(),
                            [name](const SynonymNode& node) { return node.name == name; });
  if (found != part.end()) part.erase(found);
}

}  // namespace ostrel
