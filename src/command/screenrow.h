// Screen-row operands (SET CURLINE, SCALE, TABLINE): M, M+n, M-n, +n, -n, n.
#pragma once

#include <string_view>

#include "core/boundedtext.h"
#include "screen/logicalscreen.h"

namespace ostrel {

// Works the operand out against a logical screen whose rows run from top to
// bottom: the row, and the form (kind and number) that lets the row be worked
// out again for another screen size. The caller checks the row against its
// file area. 5 with "Operand missing" or "Not a decimal number: ".
int screenrow(int top, int bottom, std::string_view operand, int& row, RowSetting& form,
              Message& message);

}  // namespace ostrel
