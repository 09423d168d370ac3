// The commands of the recovery journals: JOURNAL lists the files whose unsaved changes a
// journal holds (as QUERY JOURNAL does), JOURNAL RECOVER name opens the file with them
// recovered, JOURNAL DISCARD name deletes them; SET JOURNAL OFF stops journalling this
// session's files (their journals go) and ON starts it again.
#pragma once

#include "core/commandfn.h"

namespace ostrel {

CommandFn journalcommand;
CommandFn setjournal;
CommandFn showjournal;

}  // namespace ostrel
