#include "core/commandstate.h"

#include <iterator>

namespace ostrel {

namespace {

struct BuiltinSynonym {
  const char* name;
  const char* text;
};

// Created at start-up in this order, each with minimum 3: they name the
// macros the project ships.
constexpr BuiltinSynonym kBuiltinSynonyms[] = {
    {"HELP", "MACRO help"},
    {"MERGE", "MACRO merge"},
    {"REPLACE", "MACRO replace"},
    {"STATUS", "MACRO status"},
};

}  // namespace

CommandState::CommandState() {
  builtinsynonyms.reserve(std::size(kBuiltinSynonyms));
  for (const BuiltinSynonym& builtin : kBuiltinSynonyms) {
    builtinsynonyms.push_back({builtin.name, 3, builtin.text});
  }
}

}  // namespace ostrel
