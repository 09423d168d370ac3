// QUERY: one setting's value shown on the message line.
#pragma once

#include <string_view>

#include "command/boundedtext.h"

namespace ostrel {

struct Editor;
struct FileBlock;

// 0, or 5 for an option QUERY does not answer and for a bad PF key number.
int querycommand(Editor& editor, std::string_view text, int& position, FileBlock*& current,
                 Message& message);

#define OSTREL_QUERY_HANDLER(name)                                                    \
  int name(Editor& editor, std::string_view text, int& position, FileBlock*& current, \
           Message& message)

OSTREL_QUERY_HANDLER(showcase);
OSTREL_QUERY_HANDLER(showtrunc);
OSTREL_QUERY_HANDLER(showzone);
OSTREL_QUERY_HANDLER(showverify);
OSTREL_QUERY_HANDLER(showvershift);
OSTREL_QUERY_HANDLER(showimage);
OSTREL_QUERY_HANDLER(showhex);
OSTREL_QUERY_HANDLER(showtabs);
OSTREL_QUERY_HANDLER(showlinend);
OSTREL_QUERY_HANDLER(showpf);
OSTREL_QUERY_HANDLER(showpgup);
OSTREL_QUERY_HANDLER(showpgdn);
OSTREL_QUERY_HANDLER(shownbfile);
OSTREL_QUERY_HANDLER(showring);
OSTREL_QUERY_HANDLER(showfree);
OSTREL_QUERY_HANDLER(showwrap);
OSTREL_QUERY_HANDLER(showstream);
OSTREL_QUERY_HANDLER(showversion);

#undef OSTREL_QUERY_HANDLER

}  // namespace ostrel
