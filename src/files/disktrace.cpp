/*
 * Records what a file was while it was read or written, and later decides whether a name still
 * holds that file. A DiskTrace takes a snapshot at open and close and hashes the bytes given to
 * add in between; readidentity and writtenidentity turn these into a DiskIdentity, hashed only
 * when the byte count equals the file's size. checkdisk compares such an identity with a fresh
 * stat, and reads the file again only when they differ but size, mode, owner and group agree.
 */
#include "files/disktrace.h"

#include <fcntl.h>
#include <unistd.h>

#include <xxhash.h>

#include <cerrno>
#include <memory>

#include "core/trymake.h"

namespace ostrel {

namespace {

constexpr std::size_t kHashBlock = 65536;

bool sametime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

DiskIdentity identityof(const struct stat& info) {
  DiskIdentity identity;
  identity.state = DiskIdentity::State::Present;
  identity.device = info.st_dev;
  identity.inode = info.st_ino;
  identity.size = info.st_size;
  identity.modified = info.st_mtim;
  identity.changed = info.st_ctim;
  identity.mode = info.st_mode;
  identity.owner = info.st_uid;
  identity.group = info.st_gid;
  return identity;
}

bool samestat(const struct stat& a, const struct stat& b) {
  return samestate(identityof(a), identityof(b));
}

void sethash(DiskIdentity& identity, XXH3_state_t* state) {
  const XXH128_hash_t digest = XXH3_128bits_digest(state);
  identity.hashlow = digest.low64;
  identity.hashhigh = digest.high64;
  identity.hashed = true;
}

// Reads the whole file once more and compares its hash; false on any doubt.
bool samebytes(const DiskIdentity& known, const std::string& name, const struct stat& seen) {
  const int handle = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (handle < 0) return false;
  const std::unique_ptr<XXH3_state_t, decltype(&XXH3_freeState)> state(XXH3_createState(), &XXH3_freeState);
  const std::unique_ptr<char[]> buffer = trymakearray<char>(kHashBlock);
  bool good = state && buffer && XXH3_128bits_reset(state.get()) == XXH_OK;
  struct stat opened {};
  // The open file must be the one the caller's stat saw; otherwise the name has passed to another
  // file, or this one has changed, in between.
  good = good && ::fstat(handle, &opened) == 0 && samestat(opened, seen);
  while (good) {
    const ssize_t n = ::read(handle, buffer.get(), kHashBlock);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      good = n == 0;
      break;
    }
    XXH3_128bits_update(state.get(), buffer.get(), static_cast<std::size_t>(n));
  }
  struct stat closed {};
  // Looked at again after the last read, because a write during the reading could leave a hash of
  // old and new bytes mixed.
  good = good && ::fstat(handle, &closed) == 0 && samestat(closed, seen);
  ::close(handle);
  if (!good) return false;
  const XXH128_hash_t digest = XXH3_128bits_digest(state.get());
  return digest.low64 == known.hashlow && digest.high64 == known.hashhigh;
}

}  // namespace

// Without a hash state the trace still counts bytes and takes snapshots; its identities then carry
// no hash, and checkdisk takes a differing state as Changed without reading.
DiskTrace::DiskTrace() : hash_(XXH3_createState()) {
  if (hash_ != nullptr && XXH3_128bits_reset(hash_) != XXH_OK) {
    XXH3_freeState(hash_);
    hash_ = nullptr;
  }
}

DiskTrace::~DiskTrace() {
  if (hash_ != nullptr) XXH3_freeState(hash_);
}

void DiskTrace::restart() {
  if (hash_ != nullptr && XXH3_128bits_reset(hash_) != XXH_OK) {
    XXH3_freeState(hash_);
    hash_ = nullptr;
  }
  bytes_ = 0;
  hasopened_ = hasclosed_ = false;
}

void DiskTrace::add(const char* data, std::size_t length) {
  if (hash_ != nullptr && length > 0) XXH3_128bits_update(hash_, data, length);
  bytes_ += length;
}

void DiskTrace::noteopen(int handle) { hasopened_ = ::fstat(handle, &opened_) == 0; }

void DiskTrace::noteclose(int handle) { hasclosed_ = ::fstat(handle, &closed_) == 0; }

void DiskTrace::notepath(const std::string& path) { hasclosed_ = ::stat(path.c_str(), &closed_) == 0; }

DiskIdentity DiskTrace::readidentity() const {
  if (!hasopened_) return {};
  DiskIdentity identity = identityof(opened_);
  // A file of 100 bytes abandoned after 40 fails the byte count, and one that grew to 120 on the
  // way fails the snapshot comparison. Both still give the state at opening, without a hash.
  if (hash_ != nullptr && hasclosed_ && samestat(opened_, closed_) && S_ISREG(opened_.st_mode) &&
      bytes_ == static_cast<uint64_t>(opened_.st_size)) {
    sethash(identity, hash_);
  }
  return identity;
}

// Uses the closing snapshot alone, since writing itself changes the size and times seen at
// opening.
DiskIdentity DiskTrace::writtenidentity() const {
  if (!hasclosed_) return {};
  DiskIdentity identity = identityof(closed_);
  if (hash_ != nullptr && S_ISREG(closed_.st_mode) && bytes_ == static_cast<uint64_t>(closed_.st_size)) {
    sethash(identity, hash_);
  }
  return identity;
}

bool samestate(const DiskIdentity& a, const DiskIdentity& b) {
  // The change time is compared too, so a rewrite whose modification time was set back afterwards
  // still shows.
  return a.state == b.state && a.device == b.device && a.inode == b.inode && a.size == b.size &&
         sametime(a.modified, b.modified) && sametime(a.changed, b.changed) && a.mode == b.mode &&
         a.owner == b.owner && a.group == b.group;
}

DiskCheck checkdisk(DiskIdentity& known, const std::string& name, DiskIdentity* now) {
  struct stat info {};
  const bool there = ::stat(name.c_str(), &info) == 0;
  const int error = errno;
  // Filled before the early returns, so the caller gets it even when the identity was never known.
  if (now != nullptr) *now = there ? identityof(info) : DiskIdentity{};
  if (!known.known()) return DiskCheck::Same;
  if (!there) {
    if (error != ENOENT) return DiskCheck::Same;  // cannot be looked at: the write will say why
    return known.state == DiskIdentity::State::Absent ? DiskCheck::Same : DiskCheck::Gone;
  }
  if (known.state == DiskIdentity::State::Absent) return DiskCheck::Changed;  // made since
  const DiskIdentity seen = identityof(info);
  if (samestate(known, seen)) return DiskCheck::Same;
  // Touched, or replaced by a copy of the same text: only the bytes can tell.
  if (!known.hashed || seen.size != known.size || seen.mode != known.mode || seen.owner != known.owner ||
      seen.group != known.group || !S_ISREG(info.st_mode) || !samebytes(known, name, info)) {
    return DiskCheck::Changed;
  }
  // The fresh stat brings no hash, so the old one is carried across the assignment. The next check
  // of an untouched file then ends at samestate without reading it.
  const uint64_t low = known.hashlow;
  const uint64_t high = known.hashhigh;
  known = seen;
  known.hashed = true;
  known.hashlow = low;
  known.hashhigh = high;
  return DiskCheck::Same;
}

}  // namespace ostrel
