// The bytes of a recovery journal. A header says whose file it is (the full path, the
// file's identity on disk when the journal began, when it began and which process kept
// it) and carries a checksum of its own; each turn that changed the file follows as one
// record: a mark, the length of its body, its sequence number and a checksum of the body,
// then the body (the turn's line changes, store/turnlog.h, or the whole text of the file).
// A record that is cut, out of sequence or does not match its checksum ends what is read:
// the turns before it are the ones a replay can trust.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "store/diskidentity.h"
#include "store/lineend.h"
#include "store/turnlog.h"

namespace ostrel {

inline constexpr std::string_view kJournalMagic = "OSTREL RECOVERY JOURNAL 1\n";
inline constexpr std::size_t kTurnHeaderBytes = 32;

struct JournalHeader {
  std::string path;        // the file's full name
  DiskIdentity identity;   // what the file on disk was when the journal began
  int64_t began = 0;       // seconds since the epoch
  uint32_t process = 0;    // the process that kept it
};

// When a journal or copy was written, in local time, as the prompt and the list show it.
std::string journaltime(time_t time);

std::string encodeheader(const JournalHeader& header);
// The header at the start of bytes; false with the problem said when it is not one of this
// version's or does not match its checksum.
bool decodeheader(std::string_view bytes, JournalHeader& header, std::size_t& used, std::string& problem);

// The head of a turn's record whose body (lines, then prologue) has the checksum given.
std::string turnheader(uint64_t sequence, uint64_t sum, uint64_t lines, uint64_t prologue);
// The part of a body before the lines: a flag byte (1: the body is the whole text), the
// current line, and the ops (or, for a whole text, its number of lines).
std::string turnprologue(const TurnLog& log, int32_t currentline, uint32_t wholelines);

// One turn as read back.
struct JournalTurn {
  bool whole = false;
  int32_t currentline = 0;
  uint32_t wholelines = 0;
  std::vector<TurnOp> ops;
  std::string_view lines;
};

struct TurnBody {
  std::string_view lines;
  std::string_view prologue;
};

// The turn records that follow the header, up to the first that is cut or corrupt;
// problem says what stopped the reading (empty when the journal ended cleanly).
std::vector<TurnBody> readturns(std::string_view bytes, std::string& problem);
bool parseturn(const TurnBody& body, JournalTurn& turn);

// One encoded line taken from the front of in; false when the bytes are not one.
struct DecodedLine {
  std::string_view text;
  LineBreak linebreak = LineBreak::File;
  bool continues = false;
  bool tabindent = false;
  bool hasraw = false;
  std::string_view raw;
};
bool decodeline(std::string_view& in, DecodedLine& line);
bool getvarint(std::string_view& in, uint64_t& value);

}  // namespace ostrel
