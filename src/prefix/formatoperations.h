// The formatting prefix commands: TF, TJ, CE and the shifts <, <<, >, >>,
// each running its routine of the formatting floor over the entry's lines.
#pragma once

#include "prefix/prefixoperation.h"

namespace ostrel {

PrefixFn prefixflow;
PrefixFn prefixjustify;
PrefixFn prefixcentre;
PrefixFn prefixshiftleft;
PrefixFn prefixshiftright;

}  // namespace ostrel
