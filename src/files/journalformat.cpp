/*
 * Turns journal headers and turn heads into bytes and back, and decodes the lines of a turn. On
 * reading, decodeheader tells how many bytes the header took, readturns cuts what follows into
 * checked records, parseturn decodes a record's prologue and decodeline takes its lines one at a
 * time. The text that the last three hand out is a view into the bytes read, so that buffer must
 * outlive it.
 */
#include "files/journalformat.h"

#include <xxhash.h>

#include <cstring>

namespace ostrel {

std::string journaltime(time_t time) {
  char text[32];
  std::tm local {};
  ::localtime_r(&time, &local);
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

namespace {

constexpr uint32_t kTurnMark = 0x4e525554;  // "TURN"
constexpr uint8_t kWholeText = 1;

// Copies the value's bytes as they lie in memory, so the type named at a call is part of the
// format and take must read the field with the same width.
template <typename T>
void put(std::string& out, T value) {
  char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  out.append(bytes, sizeof(T));
}

// On a short view nothing is consumed and the value keeps what it had, so takes joined by && stop
// at the first missing field.
template <typename T>
bool take(std::string_view& in, T& value) {
  if (in.size() < sizeof(T)) return false;
  std::memcpy(&value, in.data(), sizeof(T));
  in.remove_prefix(sizeof(T));
  return true;
}

// Puts the sign in the lowest bit so that small negative numbers stay short as varints: 3 becomes
// 6 and -3 becomes 5; unzigzag turns 5 back into 2 ^ -1 = -3.
uint64_t zigzag(int64_t value) { return (static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63); }
int64_t unzigzag(uint64_t value) { return static_cast<int64_t>(value >> 1) ^ -static_cast<int64_t>(value & 1); }

}  // namespace

// The low seven bits come first, and a set top bit says another byte follows: 0xAC 0x02 gives 44 +
// (2 << 7) = 300. Ten bytes (shifts 0 to 63) are the most it accepts; when the bytes run out, or
// the tenth still asks for more, it returns false with those bytes already consumed.
bool getvarint(std::string_view& in, uint64_t& value) {
  value = 0;
  for (int shift = 0; shift < 64; shift += 7) {
    if (in.empty()) return false;
    const auto byte = static_cast<unsigned char>(in.front());
    in.remove_prefix(1);
    value |= static_cast<uint64_t>(byte & 0x7f) << shift;
    if ((byte & 0x80) == 0) return true;
  }
  return false;
}

std::string encodeheader(const JournalHeader& header) {
  std::string fields;
  putvarint(fields, header.path.size());
  fields += header.path;
  const DiskIdentity& id = header.identity;
  put<uint8_t>(fields, static_cast<uint8_t>(id.state));
  put<uint64_t>(fields, id.device);
  put<uint64_t>(fields, id.inode);
  put<int64_t>(fields, id.size);
  put<int64_t>(fields, id.modified.tv_sec);
  put<int64_t>(fields, id.modified.tv_nsec);
  put<uint8_t>(fields, id.hashed ? 1 : 0);
  put<uint64_t>(fields, id.hashlow);
  put<uint64_t>(fields, id.hashhigh);
  put<int64_t>(fields, header.began);
  put<uint32_t>(fields, header.process);
  std::string out(kJournalMagic);
  put<uint32_t>(out, static_cast<uint32_t>(fields.size()));
  out += fields;
  put<uint64_t>(out, XXH3_64bits(fields.data(), fields.size()));
  return out;
}

bool decodeheader(std::string_view bytes, JournalHeader& header, std::size_t& used, std::string& problem) {
  const std::size_t total = bytes.size();
  if (bytes.substr(0, kJournalMagic.size()) != kJournalMagic) {
    problem = bytes.substr(0, 15) == kJournalMagic.substr(0, 15) ? "of another version" : "not a journal";
    return false;
  }
  bytes.remove_prefix(kJournalMagic.size());
  uint32_t length = 0;
  uint64_t sum = 0;
  if (!take(bytes, length) || bytes.size() < length + sizeof sum) {
    problem = "cut short in its header";
    return false;
  }
  std::string_view fields = bytes.substr(0, length);
  bytes.remove_prefix(length);
  take(bytes, sum);
  if (sum != XXH3_64bits(fields.data(), fields.size())) {
    problem = "damaged in its header";
    return false;
  }
  uint64_t pathlength = 0;
  uint8_t state = 0, hashed = 0;
  uint64_t device = 0, inode = 0;
  int64_t size = 0, seconds = 0, nanoseconds = 0;
  DiskIdentity& id = header.identity;
  // The chain reads the fields in the order encodeheader puts them, so a new field must go to the
  // same place in both. The path's length is tested before remove_prefix, which must not go past
  // the end, and the comma expression ends in true to let the chain go on. The state is checked
  // against the highest enum value before it is cast.
  const bool read = getvarint(fields, pathlength) && pathlength <= fields.size() &&
                    (header.path.assign(fields.substr(0, pathlength)), fields.remove_prefix(pathlength), true) &&
                    take(fields, state) && take(fields, device) && take(fields, inode) && take(fields, size) &&
                    take(fields, seconds) && take(fields, nanoseconds) && take(fields, hashed) &&
                    take(fields, id.hashlow) && take(fields, id.hashhigh) && take(fields, header.began) &&
                    take(fields, header.process) && state <= static_cast<uint8_t>(DiskIdentity::State::Present);
  if (!read) {
    problem = "damaged in its header";
    return false;
  }
  id.state = static_cast<DiskIdentity::State>(state);
  id.device = static_cast<dev_t>(device);
  id.inode = static_cast<ino_t>(inode);
  id.size = static_cast<off_t>(size);
  id.modified.tv_sec = static_cast<time_t>(seconds);
  id.modified.tv_nsec = static_cast<long>(nanoseconds);
  id.hashed = hashed != 0;
  used = total - bytes.size();
  return true;
}

// The fields add up to 4 + 4 + 8 + 8 + 4 + 4 = 32 bytes, which must equal kTurnHeaderBytes because
// readturns steps over a head by that constant.
std::string turnheader(uint64_t sequence, uint64_t sum, uint64_t lines, uint64_t prologue) {
  std::string out;
  out.reserve(kTurnHeaderBytes);
  put<uint32_t>(out, kTurnMark);
  put<uint32_t>(out, static_cast<uint32_t>(lines + prologue));
  put<uint64_t>(out, sequence);
  put<uint64_t>(out, sum);
  put<uint32_t>(out, static_cast<uint32_t>(lines));
  put<uint32_t>(out, 0);
  return out;
}

std::string turnprologue(const TurnLog& log, int32_t currentline, uint32_t wholelines) {
  std::string out;
  put<uint8_t>(out, log.whole ? kWholeText : 0);
  putvarint(out, static_cast<uint64_t>(currentline < 0 ? 0 : currentline));
  if (log.whole) {
    putvarint(out, wholelines);
    return out;
  }
  putvarint(out, log.ops.size());
  int64_t previous = 0;
  for (const TurnOp& op : log.ops) {
    out.push_back(static_cast<char>(op.kind));
    // A position is stored as the step from the op before it: positions 10 and 4 become 10 and -6,
    // written as 20 and 11.
    putvarint(out, zigzag(op.at - previous));
    putvarint(out, op.count);
    previous = op.at;
  }
  return out;
}

std::vector<TurnBody> readturns(std::string_view bytes, std::string& problem) {
  std::vector<TurnBody> turns;
  uint64_t expected = 1;
  while (!bytes.empty()) {
    std::string_view in = bytes;
    uint32_t mark = 0, length = 0, lines = 0, spare = 0;
    uint64_t sequence = 0, sum = 0;
    // The length means something only behind the right mark, so just then is it compared with the
    // bytes left; a wrong mark goes on to the next test.
    if (!take(in, mark) || !take(in, length) || !take(in, sequence) || !take(in, sum) || !take(in, lines) ||
        !take(in, spare) || (mark == kTurnMark && in.size() < length)) {
      problem = "cut short";
      break;
    }
    if (mark != kTurnMark) {
      // A head of zeros: the head of a turn that never ended was not written.
      problem = bytes.substr(0, kTurnHeaderBytes).find_first_not_of('\0') == std::string_view::npos ? "cut short"
                                                                                                    : "damaged";
      break;
    }
    const std::string_view body = in.substr(0, length);
    // The sequence number seeds the checksum, so a body placed under another number fails even
    // with its bytes intact. The lines may not be longer than the body, or the split below would
    // start past its end.
    if (sequence != expected || lines > length || sum != XXH3_64bits_withSeed(body.data(), body.size(), sequence)) {
      problem = "damaged";
      break;
    }
    turns.push_back({body.substr(0, lines), body.substr(lines)});
    bytes.remove_prefix(kTurnHeaderBytes + length);
    ++expected;
  }
  return turns;
}

bool parseturn(const TurnBody& whole, JournalTurn& turn) {
  std::string_view body = whole.prologue;
  uint8_t flags = 0;
  uint64_t current = 0, count = 0;
  if (!take(body, flags) || flags > kWholeText || !getvarint(body, current) || current > INT32_MAX ||
      !getvarint(body, count)) {
    return false;
  }
  turn = JournalTurn{};
  turn.whole = flags == kWholeText;
  turn.currentline = static_cast<int32_t>(current);
  if (turn.whole) {
    if (count > INT32_MAX) return false;
    turn.wholelines = static_cast<uint32_t>(count);
  } else {
    if (count > body.size()) return false;  // each op takes at least three bytes
    int64_t at = 0;
    for (uint64_t i = 0; i < count; ++i) {
      uint64_t delta = 0, lines = 0;
      if (body.empty()) return false;
      const auto kind = static_cast<TurnOp::Kind>(body.front());
      body.remove_prefix(1);
      if (kind != TurnOp::Insert && kind != TurnOp::Replace && kind != TurnOp::Delete) return false;
      if (!getvarint(body, delta) || !getvarint(body, lines) || lines == 0 || lines > INT32_MAX) return false;
      at += unzigzag(delta);
      if (at < 1 || at > INT32_MAX) return false;
      turn.ops.push_back({kind, static_cast<int32_t>(at), static_cast<uint32_t>(lines)});
    }
  }
  // Bytes left over mean the prologue does not have the expected form, so the whole turn is
  // refused.
  if (!body.empty()) return false;
  turn.lines = whole.lines;
  return true;
}

// The first varint is the length times two, plus one when a form byte follows: a line of 5 bytes
// starts with 10, or with 11 when it has a form byte. There the low three bits are the line break
// and 8, 16 and 32 are flags, so 0x28 means a continuing piece with raw bytes after its text. On
// false the view may be partly consumed, so a caller must stop there.
bool decodeline(std::string_view& in, DecodedLine& line) {
  uint64_t head = 0;
  if (!getvarint(in, head)) return false;
  const uint64_t length = head >> 1;
  unsigned form = 0;
  if ((head & 1) != 0) {
    if (in.empty()) return false;
    form = static_cast<unsigned char>(in.front());
    in.remove_prefix(1);
    if ((form & 7) > static_cast<unsigned>(LineBreak::Joined) || form > 0x3f) return false;
  }
  if (length > in.size()) return false;
  line = DecodedLine{};
  line.text = in.substr(0, length);
  in.remove_prefix(length);
  line.linebreak = static_cast<LineBreak>(form & 7);
  line.continues = (form & 8) != 0;
  line.tabindent = (form & 16) != 0;
  line.hasraw = (form & 32) != 0;
  if (line.hasraw) {
    uint64_t rawlength = 0;
    if (!getvarint(in, rawlength) || rawlength > in.size()) return false;
    line.raw = in.substr(0, rawlength);
    in.remove_prefix(rawlength);
  }
  return true;
}

}  // namespace ostrel
