// Turning a PC keystroke into a key code through the four translation tables
// (the tables themselves are core/keytables.h).
#pragma once

#include <array>
#include <cstdint>

#include "core/keytables.h"
#include "devices/keyboardport.h"

namespace ostrel {

// The key code of one keystroke through the tables.
int translatekeystroke(const KeyTables& tables, KeyStroke stroke);

}  // namespace ostrel
