// Program-wide state of this subsystem, held by the Editor: file-name character sets and the exchange file.
#pragma once

namespace ostrel {

struct FileState {};

}  // namespace ostrel
