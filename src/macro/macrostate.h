// Program-wide state of this subsystem, held by the Editor: macro nesting and the REXX interface.
#pragma once

namespace ostrel {

struct MacroState {};

}  // namespace ostrel
