// Program-wide state of this subsystem, held by the Editor: file-name character sets, the shared
// fall-back file buffer, the exchange file and where installed files live.
#pragma once

#include <time.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "core/backgroundsync.h"

namespace ostrel {

class DiskTrace;

// The characters a file name may not hold. Set A: control characters and DEL; set B: the
// wildcard characters. Both are tables of 256 entries indexed by the byte.
struct NameSets {
  std::array<bool, 256> seta{};
  std::array<bool, 256> setb{};
};

// Builds both sets (done once at start-up; the Editor starts with them built).
void buildnamesets(NameSets& sets);
NameSets makenamesets();

struct FileState {
  NameSets namesets = makenamesets();

  // The buffer used when no heap buffer can be had: 512 bytes of fill plus the carry room
  // of an input buffer (512 bytes, 2048 reading UTF-8: a piece of a long UTF-8 line). It
  // serves one IoBlock at a time.
  std::array<char, 2560> staticbuffer{};
  bool staticbufferinuse = false;

  // Bytes buffered per write by a new IoBlock, and read per fill.
  uint32_t fillsize = 8192;
  uint32_t readfillsize = 262144;
  // The largest heap buffer the IoBlocks are given. Lowered only to exercise the fall-back
  // to smaller buffers and to the static one.
  std::size_t heapbufferlimit = std::numeric_limits<std::size_t>::max();

  // When this run began: a save's temporary older than that was left by a save that never
  // finished, and the next save of the file removes it.
  timespec runstarted = now();
  static timespec now();

  // Held ready by a whole-file load for the reading block it opens next, which hashes the
  // bytes it reads and notes the file's state (files/disktrace.h); taken by that open.
  DiskTrace* readtrace = nullptr;

  // Set when PUT has written the exchange file "@OSTREL@.TMP"; it is deleted at the end.
  bool exchangefilewritten = false;

  // The installed data directory (holding macros/ and help/): found from where
  // the running program stands (<prefix>/bin/ostrel uses <prefix>/share/ostrel,
  // whatever prefix it was installed under), else the one the build was
  // configured with. Empty for a program of the build tree, which uses the
  // tree's own files only, so that an older install never stands in for them.
  std::string datadir = defaultdatadir();
  static std::string defaultdatadir();
  // The source tree (holding macros/ and help/) when this program is the one
  // its build tree made, as ./run.sh starts it; empty for an installed one.
  std::string treedir = defaulttreedir();
  static std::string defaulttreedir();

  // Where the recovery journals of changed files are kept (files/recoveryjournal.h): set
  // by the program at start-up to $XDG_STATE_HOME/ostrel/recover; empty (an editor made
  // in memory, JOURNAL OFF) keeps none.
  std::string recoverdir;
  // Asks whether a journal found at open is recovered: 'R', 'D' or 'K'. Installed by the
  // start-up screen; empty, nobody can be asked (K).
  std::function<char(std::string_view question)> askrecover;
  // The answer JOURNAL RECOVER gives the next open in place of asking; 0 none.
  char recoveranswer = 0;
  // Syncs the journals away from the turns, once one is written.
  std::unique_ptr<BackgroundSync> syncer;
};

}  // namespace ostrel
