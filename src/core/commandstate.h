// Program-wide state of this subsystem, held by the Editor: the last match,
// synonyms, the pending CMSG text and the table of command handlers in use.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace ostrel {

struct HandlerRow;

// Where a command came from. Only a typed command line goes into the history;
// a command refused unless it comes from a REXX macro compares with Rexx.
enum class Origin : uint8_t { Typed, KeyDefinition, PlainMacro, Rexx, Repeat, Equal };

// Where the last string target or string column target was found: the line's
// number and the first and last column of the matched text, from 0. Read by
// EXTRACT TARGET.
struct LastMatch {
  int32_t line = 0;
  int32_t first = 0;
  int32_t last = 0;
};

// One synonym: typing an abbreviation of the name runs the replacement text.
struct SynonymNode {
  std::string name;        // upper case; SET SYNONYM allows up to 9 characters
  int16_t minimum = 0;     // 1 to 7, or the name's length
  std::string text;        // the replacement, in the case it was typed
};

struct CommandState {
  CommandState();

  LastMatch lastmatch;

  // The synonym list, newest first, is the user part followed by the built-in
  // part. Each part is kept oldest first here and searched from its back, so
  // the boundary between the parts needs no pointer. Built-in nodes are never
  // removed; a user node of the same name stands in front and wins.
  std::vector<SynonymNode> usersynonyms;
  std::vector<SynonymNode> builtinsynonyms;

  // The text CMSG holds for the command line; empty when none is pending.
  // The main loop empties it once it has placed it on the command line.
  std::string cmsgtext;

  // The code-to-handler rows the dispatcher runs. Empty: the constant table
  // (command/commandtable.h); a test stands in a table of its own to try a
  // handler of a later subsystem.
  std::span<const HandlerRow> handlers;

  // Where the command being run came from (REPEAT leaves the history alone
  // unless it was typed).
  Origin origin = Origin::Typed;
};

}  // namespace ostrel
