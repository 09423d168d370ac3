/*
 * Keeps a crash journal per file as a header followed by one record per changed turn, and reads
 * such journals back. startrecovery ties a JournalSink to the file's turn log; the sink may write
 * a long turn's lines early through spill, and writejournal completes the record through finish.
 * TurnLog::length is the shared commit point: it marks the end of the last complete record, moves
 * only after finish succeeds, and is where a failed turn is cut off. The journal itself is opened
 * at the first write, by spill or writejournal, and dropjournal resets the log so that a later
 * change opens a new one. readjournal and findjournals work from the directory alone and use the
 * lock to skip journals still in use.
 */
#include "files/recoveryjournal.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>
#include <xxhash.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "core/editor.h"
#include "devices/messages.h"
#include "files/filesearch.h"
#include "store/fileblock.h"
#include "store/linenumbers.h"
#include "store/linerecord.h"
#include "store/turnlog.h"

namespace ostrel {

namespace {

constexpr std::string_view kSuffix = ".journal";
// Together with the dots, a 16-digit hash, a process number of up to 10 digits, "-999" and the
// suffix, 64 bytes of base name give at most 104 bytes, well below the usual 255-byte limit on a
// file name.
constexpr std::size_t kBaseNameMax = 64;

// Sixteen zero-padded hex digits and the closing null fill the 17 bytes. The fixed width lets
// findjournals search for the hash between two dots.
std::string pathhash(const std::string& path) {
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(XXH3_64bits(path.data(), path.size())));
  return hash;
}

// The file's base name as a part of a journal's name: control bytes and slashes become _.
std::string readablebase(const std::string& path) {
  // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole name is taken.
  std::string base = path.substr(path.rfind('/') + 1);
  if (base.size() > kBaseNameMax) base.resize(kBaseNameMax);
  for (char& c : base) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f || c == '/') c = '_';
  }
  return base.empty() ? "_" : base;
}

// The directory, made 0700 where it is missing; false when it is not a directory of the
// user's own.
bool makedirectory(const std::string& path) {
  if (path.empty()) return false;
  struct stat info {};
  // lstat does not follow a link, so a symbolic link in the directory's place fails the S_ISDIR
  // test below.
  if (::lstat(path.c_str(), &info) != 0) {
    const auto slash = path.rfind('/');
    // Missing parents are made first. The recursion stops at the first existing ancestor, which
    // must itself be a directory of the user's own, or nothing is made.
    if (slash != std::string::npos && slash > 0 && !makedirectory(path.substr(0, slash))) return false;
    // EEXIST means that another process made it since the lstat; the second lstat judges what is
    // there now.
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (::lstat(path.c_str(), &info) != 0) return false;
  }
  return S_ISDIR(info.st_mode) && info.st_uid == ::getuid();
}

bool writeall(int handle, std::string_view data) {
  while (!data.empty()) {
    const ssize_t written = ::write(handle, data.data(), data.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Opens a new journal for the file and writes its header; the errno when none can be made.
int openjournal(FileBlock& file, TurnLog& log) {
  const std::string directory = file.editor.files.recoverdir;
  // Callers read 0 as success, so a refusal that left errno at 0 is reported as ENOTDIR.
  if (!makedirectory(directory)) return errno != 0 ? errno : ENOTDIR;
  ::chmod(directory.c_str(), 0700);
  JournalHeader header;
  header.path = journalpath(file.name);
  header.identity = file.disk.file;
  header.began = ::time(nullptr);
  header.process = static_cast<uint32_t>(::getpid());
  std::string stem = directory;
  stem += '/';
  stem += readablebase(header.path);
  stem += '.';
  stem += pathhash(header.path);
  stem += '.';
  stem += std::to_string(header.process);
  // A name can be taken by a journal left under the same process number, or by another block of
  // this process with the same file. O_EXCL never reuses it: after "x.journal" come "x-2.journal",
  // "x-3.journal" and so on up to 999.
  for (int attempt = 1; attempt < 1000; ++attempt) {
    std::string name = stem;
    if (attempt > 1) {
      name += '-';
      name += std::to_string(attempt);
    }
    name += kSuffix;
    const int handle = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (handle < 0 && errno == EEXIST) continue;
    if (handle < 0) return errno;
    const std::string head = encodeheader(header);
    // The exclusive lock is taken before the header is written and lasts as long as the handle
    // stays open; it makes readjournal's shared lock fail meanwhile.
    if (::flock(handle, LOCK_EX | LOCK_NB) != 0 || !writeall(handle, head)) {
      // Kept before unlink and close, which may change errno.
      const int error = errno != 0 ? errno : EIO;
      ::unlink(name.c_str());
      ::close(handle);
      return error;
    }
    log.handle = handle;
    log.path = std::move(name);
    log.length = static_cast<off_t>(head.size());
    log.turns = 0;
    return 0;
  }
  return EEXIST;
}

// Gives up journalling for this file: failed stays set until dropjournal clears it, while the
// records before log.length stay readable. The user is told once, not at every turn.
void journalfailed(FileBlock& file, TurnLog& log, int error) {
  log.failed = true;
  log.clear();
  if (log.handle >= 0) ::ftruncate(log.handle, log.length);  // no half record stays
  if (log.told) return;
  log.told = true;
  posterror(file.editor, "The recovery journal of " + file.name + " cannot be written (" + std::strerror(error) +
                             "): changes from now on are not journalled");
}

// Writes the parts at the offset: 0 or an errno.
int writeat(int handle, off_t offset, std::initializer_list<std::string_view> pieces) {
  // Room for four pieces; the calls here pass at most three.
  iovec parts[4];
  int count = 0;
  std::size_t left = 0;
  for (std::string_view piece : pieces) {
    if (piece.empty()) continue;
    parts[count++] = {const_cast<char*>(piece.data()), piece.size()};
    left += piece.size();
  }
  int index = 0;
  while (left > 0) {
    const ssize_t written = ::pwritev(handle, parts + index, count - index, offset);
    if (written < 0 && errno == EINTR) continue;
    // A write of 0 bytes sets no errno and would repeat for ever, so it counts as a full disk.
    if (written <= 0) return written < 0 ? errno : ENOSPC;
    left -= static_cast<std::size_t>(written);
    offset += written;
    // After a short write the used-up parts are skipped and the next is trimmed. With parts of 48,
    // 100 and 20 bytes and 60 written, the first is done and the second goes on 12 bytes in, with
    // 88 left.
    auto done = static_cast<std::size_t>(written);
    while (index < count && done >= parts[index].iov_len) done -= parts[index++].iov_len;
    if (index < count) {
      parts[index].iov_base = static_cast<char*>(parts[index].iov_base) + done;
      parts[index].iov_len -= done;
    }
  }
  return 0;
}

// Writes a turn's lines into the journal ahead of its record's head, keeping their checksum.
class JournalSink : public TurnSink {
 public:
  explicit JournalSink(FileBlock& file) : file_(file), state_(XXH3_createState()) {}
  ~JournalSink() override { XXH3_freeState(state_); }
  JournalSink(const JournalSink&) = delete;
  JournalSink& operator=(const JournalSink&) = delete;

  void spill(TurnLog& log) override {
    // A failed log still collects lines; they are dropped here so that the buffer does not grow.
    if (log.failed || log.lines.empty()) {
      log.lines.clear();
      return;
    }
    if (log.handle < 0) {
      if (const int error = openjournal(file_, log); error != 0) return journalfailed(file_, log, error);
    }
    // The first piece of a turn restarts the checksum. Its seed is the turn's number, counted from
    // 1, so the same bytes give another checksum in another turn.
    if (log.spilled == 0) XXH3_64bits_reset_withSeed(state_, log.turns + 1);
    XXH3_64bits_update(state_, log.lines.data(), log.lines.size());
    // Leaves a gap of kTurnHeaderBytes at log.length for the head, whose sizes and checksum are
    // not known until finish.
    const off_t at = log.length + static_cast<off_t>(kTurnHeaderBytes + log.spilled);
    if (const int error = writeat(log.handle, at, {log.lines}); error != 0) return journalfailed(file_, log, error);
    log.spilled += log.lines.size();
    log.lines.clear();
  }

  // Writes the turn: what is left of its lines and its prologue, then its head; with no
  // pieces written ahead, the three in one write.
  int finish(TurnLog& log, std::string_view prologue) {
    if (log.spilled == 0) XXH3_64bits_reset_withSeed(state_, log.turns + 1);
    // The checksum runs over the lines in order and then the prologue, the same order in which
    // they lie on disk.
    XXH3_64bits_update(state_, log.lines.data(), log.lines.size());
    XXH3_64bits_update(state_, prologue.data(), prologue.size());
    const uint64_t lines = log.spilled + log.lines.size();
    if (lines + prologue.size() > UINT32_MAX) return EFBIG;
    const std::string head = turnheader(log.turns + 1, XXH3_64bits_digest(state_), lines, prologue.size());
    if (log.spilled == 0) return writeat(log.handle, log.length, {head, log.lines, prologue});
    // The head goes last, after everything its checksum covers. A kill before that leaves lines
    // without their head, beyond the last complete record.
    const off_t rest = log.length + static_cast<off_t>(kTurnHeaderBytes + log.spilled);
    if (const int error = writeat(log.handle, rest, {log.lines, prologue}); error != 0) return error;
    return writeat(log.handle, log.length, {head});
  }

 private:
  FileBlock& file_;
  // Carries the checksum from one spill to the next within a turn. It is freed by the destructor,
  // which is why the sink cannot be copied.
  XXH3_state_t* state_;
};

}  // namespace

// An empty state directory stays empty instead of turning into "/recover".
std::string recoverdirectory() {
  const std::string state = statedir();
  return state.empty() ? std::string() : state + "/recover";
}

// Makes a relative name absolute with the working directory and strips leading "./" only: in
// /home/u, "./a.txt" gives "/home/u/a.txt", but "../a.txt" keeps its dots. Links are not resolved
// either, so two spellings of one file have different hashes.
std::string journalpath(const std::string& name) {
  if (!name.empty() && name.front() == '/') return name;
  char* here = ::getcwd(nullptr, 0);
  if (here == nullptr) return name;
  std::string path = here;
  std::free(here);
  std::string_view rest = name;
  while (rest.substr(0, 2) == "./") rest.remove_prefix(2);
  return path + (path.back() == '/' ? "" : "/") + std::string(rest);
}

void startrecovery(FileBlock& file) {
  if (file.editor.files.recoverdir.empty()) return;
  // The log must exist before the sink can be put into it.
  startturnlog(file);
  file.turnlog->sink = std::make_unique<JournalSink>(file);
  // Changes made before the journal began are in no record: its first turn is the whole text.
  if (file.changed()) turnwhole(file);
}

// Completes the turn's record, or drops the turn when journalling has failed or is off. A turn
// without changes writes nothing.
void writejournal(FileBlock& file) {
  TurnLog* log = file.turnlog.get();
  if (log == nullptr || log->empty()) return;
  if (log->failed || file.editor.files.recoverdir.empty()) {
    log->clear();
    return;
  }
  // The cast relies on startrecovery having put a JournalSink here; another kind of sink would
  // break it.
  auto& sink = static_cast<JournalSink&>(*log->sink);
  uint32_t wholelines = 0;
  if (log->whole) {
    // Told whole: what the turn's ops wrote ahead is of no use.
    log->lines.clear();
    // With spilled at 0 the next piece restarts the checksum and is written over the pieces
    // already in the file.
    log->spilled = 0;
    for (const LineRecord* line = file.topoffile->next; line != file.endoffile; line = line->next) {
      encodeline(log->lines, line);
      ++wholelines;
      if (log->lines.size() >= TurnLog::kSpillBytes) sink.spill(*log);
    }
    // A failed spill has already told the user and cut the journal back.
    if (log->failed) return;
  }
  if (log->handle < 0) {
    if (const int error = openjournal(file, *log); error != 0) return journalfailed(file, *log, error);
  }
  const std::string prologue = turnprologue(*log, linenumber(file, file.currentline), wholelines);
  const uint64_t total = kTurnHeaderBytes + log->spilled + log->lines.size() + prologue.size();
  if (const int error = sink.finish(*log, prologue); error != 0) return journalfailed(file, *log, error);
  // This commits the turn: the next record starts here. Had finish failed, the old length would
  // still mark the end of the good records.
  log->length += static_cast<off_t>(total);
  ++log->turns;
  log->clear();
  if (!file.editor.files.syncer) file.editor.files.syncer = std::make_unique<BackgroundSync>();
  file.editor.files.syncer->hand(log->handle, log->path);
}

void writejournals(Editor& editor) {
  for (FileBlock* file = editor.ringhead.get(); file != nullptr; file = file->nextfile.get()) writejournal(*file);
}

void dropjournal(FileBlock& file) {
  TurnLog* log = file.turnlog.get();
  if (log == nullptr) return;
  if (log->handle >= 0) {
    // The syncer was handed this descriptor, so it is cancelled before the close; a closed
    // descriptor's number can go to the next file opened.
    if (file.editor.files.syncer) file.editor.files.syncer->cancel(log->path);
    ::unlink(log->path.c_str());
    ::close(log->handle);
  }
  log->handle = -1;
  log->path.clear();
  log->turns = 0;
  log->length = 0;
  // Clearing both flags gives journalling a new start after a failure, with a new message if it
  // fails again.
  log->failed = false;
  log->told = false;
  log->clear();
}

bool readjournal(const std::string& journal, FoundJournal& found, std::string& bytes,
                 std::vector<TurnBody>& turns, bool held) {
  // O_NONBLOCK keeps a FIFO of that name from holding up the open; the S_ISREG test then refuses
  // it.
  const int handle = ::open(journal.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (handle < 0) return false;
  struct stat info {};
  // A caller that holds the journal must skip the lock: flock belongs to each open, so even the
  // same process would be refused here.
  if (::fstat(handle, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::getuid() ||
      (!held && ::flock(handle, LOCK_SH | LOCK_NB) != 0)) {
    ::close(handle);
    return false;
  }
  bytes.assign(static_cast<std::size_t>(info.st_size), '\0');
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(handle, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    // A read error or an early end keeps what was read; bytes is then cut to that length.
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(handle);
  bytes.resize(got);
  found = FoundJournal{};
  found.journal = journal;
  found.written = info.st_mtim.tv_sec;
  std::size_t used = 0;
  turns.clear();
  found.readable = decodeheader(bytes, found.header, used, found.problem);
  // A journal with an unreadable header still returns true, with the reason in found.problem and
  // no turns, so findjournals can list it.
  if (!found.readable) return true;
  turns = readturns(std::string_view(bytes).substr(used), found.problem);
  found.turns = turns.size();
  return true;
}

std::vector<FoundJournal> findjournals(const Editor& editor, const std::string& path) {
  std::vector<FoundJournal> found;
  const std::string& directory = editor.files.recoverdir;
  if (directory.empty()) return found;
  DIR* listing = ::opendir(directory.c_str());
  if (listing == nullptr) return found;
  std::string mark;
  if (!path.empty()) {
    mark += '.';
    mark += pathhash(path);
    mark += '.';
  }
  while (const dirent* entry = ::readdir(listing)) {
    const std::string_view name = entry->d_name;
    // The <= also passes over a file named just ".journal".
    if (name.size() <= kSuffix.size() || name.substr(name.size() - kSuffix.size()) != kSuffix) continue;
    if (!mark.empty() && name.find(mark) == std::string_view::npos) continue;
    FoundJournal journal;
    std::string bytes;
    std::vector<TurnBody> turns;
    if (!readjournal(directory + "/" + std::string(name), journal, bytes, turns)) continue;
    // The hash in the name is only a first sieve; the full path in the header decides. With an
    // unreadable header the name alone has to do.
    if (!path.empty() && journal.readable && journal.header.path != path) continue;
    found.push_back(std::move(journal));
  }
  ::closedir(listing);
  // Times are in whole seconds, so journals written within the same second come in no fixed order.
  std::sort(found.begin(), found.end(),
            [](const FoundJournal& a, const FoundJournal& b) { return a.written > b.written; });
  return found;
}

}  // namespace ostrel
