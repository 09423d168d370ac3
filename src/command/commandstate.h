// Program-wide state of this subsystem, held by the Editor: synonyms, the dispatcher's nesting and switches.
#pragma once

namespace ostrel {

struct CommandState {};

}  // namespace ostrel
