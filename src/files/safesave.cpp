#include "files/safesave.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <vector>

#include "core/editor.h"
#include "core/trymake.h"
#include "devices/messages.h"
#include "files/diskpaths.h"
#include "files/disktrace.h"
#include "files/ioblock.h"
#include "files/keptcopy.h"
#include "files/savenames.h"
#include "files/writefile.h"

namespace ostrel {

namespace {

constexpr int kLinkDepth = 40;
constexpr std::size_t kSaveBufferSize = 65536;

void keepfailure(IoBlock& block, int error) {
  block.status = io::kWriteError;
  block.syserror = error;
  block.text = "Unable to keep a copy of " + block.name + " before writing over it: " + systemtext(error);
}

// The file a name stands for when symbolic links are followed: the last component is
// resolved until it is no link (a dangling link gives the file it would create).
std::string followlinks(const std::string& name) {
  std::string path = name;
  for (int depth = 0; depth < kLinkDepth; ++depth) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    std::vector<char> target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1);
    const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    if (length < 0 || static_cast<std::size_t>(length) >= target.size()) return path;
    const std::string link(target.data(), static_cast<std::size_t>(length));
    path = link.front() == '/' ? link : directoryof(path) + link;
  }
  return path;
}

mode_t currentumask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

std::vector<std::string> splitnames(const std::vector<char>& list) {
  std::vector<std::string> names;
  for (std::size_t start = 0; start < list.size();) {
    const std::size_t stop = std::string_view(list.data() + start, list.size() - start).find('\0');
    const std::size_t length = stop == std::string_view::npos ? list.size() - start : stop;
    if (length > 0) names.emplace_back(list.data() + start, length);
    start += length + 1;
  }
  return names;
}

// The names of the extended attributes of a path or of an open file; false on failure
// (a file system without attributes has none).
bool attributenames(const char* path, int handle, std::vector<std::string>& names) {
  for (int attempt = 0; attempt < 4; ++attempt) {
    const ssize_t size = path != nullptr ? ::listxattr(path, nullptr, 0) : ::flistxattr(handle, nullptr, 0);
    if (size < 0) {
      if (errno == ENOTSUP) {
        names.clear();
        return true;
      }
      return false;
    }
    std::vector<char> list(static_cast<std::size_t>(size));
    const ssize_t got = size == 0 ? 0
                        : path != nullptr ? ::listxattr(path, list.data(), list.size())
                                          : ::flistxattr(handle, list.data(), list.size());
    if (got < 0 && errno == ERANGE) continue;
    if (got < 0) return false;
    list.resize(static_cast<std::size_t>(got));
    names = splitnames(list);
    return true;
  }
  return false;
}

// Gives the new file exactly the target's extended attributes (access control lists among
// them); false when one cannot be carried over.
bool copyattributes(const std::string& target, int handle) {
  std::vector<std::string> names;
  if (!attributenames(target.c_str(), -1, names)) return false;
  for (const std::string& name : names) {
    std::vector<char> value;
    ssize_t size = -1;
    for (int attempt = 0; attempt < 4; ++attempt) {
      size = ::getxattr(target.c_str(), name.c_str(), nullptr, 0);
      if (size < 0) break;
      value.resize(static_cast<std::size_t>(size));
      size = size == 0 ? 0 : ::getxattr(target.c_str(), name.c_str(), value.data(), value.size());
      if (size >= 0 || errno != ERANGE) break;
    }
    if (size < 0) return false;
    if (::fsetxattr(handle, name.c_str(), value.data(), static_cast<std::size_t>(size), 0) != 0) return false;
  }
  // What the new file inherited from its directory and the target lacks goes again.
  std::vector<std::string> inherited;
  if (!attributenames(nullptr, handle, inherited)) return false;
  for (const std::string& name : inherited) {
    bool kept = false;
    for (const std::string& wanted : names) kept = kept || wanted == name;
    if (!kept && ::fremovexattr(handle, name.c_str()) != 0) return false;
  }
  return true;
}

// Gives the new file the target's owner, group, attributes and mode; false when it cannot
// carry one of them.
bool copymetadata(const std::string& target, const struct stat& original, int handle) {
  struct stat made {};
  if (::fstat(handle, &made) != 0) return false;
  if ((made.st_uid != original.st_uid || made.st_gid != original.st_gid) &&
      ::fchown(handle, original.st_uid, original.st_gid) != 0) {
    return false;
  }
  if (!copyattributes(target, handle)) return false;
  return ::fchmod(handle, original.st_mode & 07777) == 0;
}

// Refuses a target that the user may not write. The system's test honours the permission
// bits and access lists; a file without any write bit is refused even where the user could
// write it anyway (the superuser), since its owner marked it read-only.
int writepermission(const std::string& target, const struct stat& info) {
  if (::access(target.c_str(), W_OK) != 0) return errno;
  if (S_ISREG(info.st_mode) && (info.st_mode & 0222) == 0) return EACCES;
  return 0;
}

void attach(IoBlock& block, int handle) {
  // A whole file is written: larger blocks mean fewer system calls (the buffer falls back to
  // smaller sizes as any other when memory is short).
  if (block.buffersize < kSaveBufferSize) block.buffersize = kSaveBufferSize;
  ioopenhandle(block, handle);
  block.writebehind = true;
  if (block.status != io::kGood) ::close(handle);
}

}  // namespace

bool inplace(const SavePlan& plan) { return plan.temporary.empty(); }

namespace {

// The save goes to a new temporary file beside the target once `prepare`
// has given it the target's owner and attributes (or the new file's
// permissions); false, and nothing left behind, when either cannot be done.
template <class Prepare>
bool writetemporary(IoBlock& block, SavePlan& plan, Prepare prepare) {
  std::string temporary;
  const int handle = maketemporary(plan.directory, savestem(plan.target, plan.directory), 0600, temporary);
  if (handle < 0) return false;
  if (!prepare(handle)) {
    ::close(handle);
    ::unlink(temporary.c_str());
    return false;
  }
  plan.temporary = temporary;
  attach(block, handle);
  if (block.status != io::kGood) abandonsave(block, plan);
  return true;
}

}  // namespace

void beginsave(IoBlock& block, const WriteOptions& options, SavePlan& plan) {
  plan = SavePlan{};
  if (block.name.find('\0') != std::string::npos) {
    failopenoutput(block, EINVAL);
    return;
  }
  plan.target = options.followlinks ? followlinks(block.name) : block.name;
  plan.directory = directoryof(plan.target);
  const std::string stem = savestem(plan.target, plan.directory);
  removestaletemporaries(plan.directory, stem, block.editor.files.runstarted);
  // A copy of the old text that could not go beside the file was begun in the state
  // directory under the same temporary names: a killed one is cleared away there too.
  if (const std::string state = statecopyname(plan.target, plan.directory, {}); !state.empty()) {
    removestaletemporaries(state.substr(0, state.rfind('/') + 1), stem, block.editor.files.runstarted);
  }
  const int nofollow = options.followlinks ? 0 : O_NOFOLLOW;

  struct stat info {};
  const bool exists = ::lstat(plan.target.c_str(), &info) == 0;
  if (!exists && errno != ENOENT) {
    failopenoutput(block, errno);
    return;
  }
  const bool link = exists && S_ISLNK(info.st_mode);
  if (link && options.followlinks) {
    // Still a link after following: a loop, or a chain too long to follow.
    failopenoutput(block, ELOOP);
    return;
  }
  if (exists && options.exclusive) {
    failopenoutput(block, EEXIST);
    return;
  }

  if (exists && !link) {
    plan.existed = true;
    plan.regular = S_ISREG(info.st_mode);
    if (const int refused = writepermission(plan.target, info); refused != 0) {
      failopenoutput(block, refused);
      return;
    }
    if (options.inplace) {
      // Asked for: a rename could not put a new file in its place.
    } else if (plan.regular && options.privatecopy) {
      const auto permit = [&](int handle) { return ::fchmod(handle, options.newmode & 07777) == 0; };
      if (writetemporary(block, plan, permit)) return;
    } else if (plan.regular && info.st_nlink == 1) {
      if (writetemporary(block, plan, [&](int handle) { return copymetadata(plan.target, info, handle); })) return;
    }
    // In place: the old text stays until the new one is known to fit. A FIFO without a
    // reader would hold the open (and the editor) for ever: it is refused instead.
    const int flags = O_WRONLY | O_CLOEXEC | O_NONBLOCK | nofollow | (plan.regular ? 0 : O_CREAT | O_TRUNC);
    const int handle = ::open(plan.target.c_str(), flags, 0666);
    if (handle < 0) {
      failopenoutput(block, errno);
      return;
    }
    ::fcntl(handle, F_SETFL, ::fcntl(handle, F_GETFL) & ~O_NONBLOCK);
    if (plan.regular) {
      // Nothing of the old text is touched before a whole copy of it is safe on disk.
      std::shared_ptr<KeptCopy> keep = trymake<KeptCopy>();
      const int error = keep ? keep->make(plan.target, plan.directory, handle) : ENOMEM;
      if (error != 0) {
        ::close(handle);
        keepfailure(block, error);
        return;
      }
      plan.keep = std::move(keep);
    }
    attach(block, handle);
    if (block.status != io::kGood) abandonsave(block, plan);
    return;
  }

  // A new file (or, with links not followed, a link that is replaced).
  plan.regular = true;
  if (!options.exclusive) {
    const auto permit = [&](int handle) { return ::fchmod(handle, options.newmode & ~currentumask() & 07777) == 0; };
    if (writetemporary(block, plan, permit)) return;
  }
  const int handle =
      ::open(plan.target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, options.newmode);
  if (handle < 0) {
    failopenoutput(block, errno);
    return;
  }
  plan.createdhere = true;
  attach(block, handle);
  if (block.status != io::kGood) abandonsave(block, plan);
}

void reservesave(IoBlock& block, const SavePlan& plan, off_t bytes) {
  if (block.status != io::kGood || !plan.regular) return;
  struct rlimit limit {};
  if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
      static_cast<rlim_t>(bytes) > limit.rlim_cur) {
    failwrite(block, EFBIG);
    return;
  }
  if (!inplace(plan) || plan.createdhere) return;
  struct stat info {};
  if (::fstat(block.handle, &info) != 0 || bytes <= info.st_size) return;
  // Blocks are reserved without changing the size: when they cannot be had nothing of the
  // old text has been touched.
  if (::fallocate(block.handle, FALLOC_FL_KEEP_SIZE, 0, bytes) != 0) {
    const int error = errno;
    if (error == ENOSPC || error == EDQUOT || error == EFBIG) failwrite(block, error);
  }
}

void finishsave(IoBlock& block, SavePlan& plan, off_t bytes) {
  ioflush(block);
  if (block.status != io::kGood) return;
  if (inplace(plan) && plan.regular) {
    plan.truncated = true;
    if (::ftruncate(block.handle, bytes) != 0) {
      failwrite(block, errno);
      return;
    }
  }
  if (plan.regular && ::fsync(block.handle) != 0) {
    failwrite(block, errno);
    return;
  }
  ioclose(block);
  if (block.status != io::kGood) return;
  if (plan.keep) {
    // The new text is on disk: the old one's copy has done its work.
    if (const int error = plan.keep->drop(); error != 0) {
      posterror(block.editor, "Unable to remove the copy of the old text of " + plan.target + " (" +
                                  systemtext(error) + "): it is kept in " + plan.keep->path());
    }
    plan.keep.reset();
  }
  if (!inplace(plan)) {
    if (::rename(plan.temporary.c_str(), plan.target.c_str()) != 0) {
      const int error = errno;
      // A bind-mounted file, or one another file system stands in for: no new file can take
      // its place, but it can still be written over.
      plan.renamerefused = error == EXDEV || error == EBUSY;
      failwrite(block, error);
      return;
    }
    plan.temporary.clear();
    plan.createdhere = false;
  }
  plan.createdhere = false;
  // The new name must reach the disk too, or a crash could bring the old file back.
  // The new text is in place and synced; only its name may not be on the disk yet. The
  // save is done, and the user is told what a crash could still undo.
  if (syncdirectory(plan.directory) == EIO) {
    posterror(block.editor, "Saved " + plan.target + ", but syncing its directory failed (" + systemtext(EIO) +
                                "): a crash could still bring the old text back");
  }
  if (block.status == io::kGood && block.trace != nullptr) block.trace->notepath(plan.target);
}

void abandonsave(IoBlock& block, SavePlan& plan) {
  ioclose(block);
  if (plan.keep) {
    // Bytes of the old text were written over: they come back from the copy.
    const bool touched = block.flushedbytes > 0 || plan.truncated;
    if (const int error = touched ? plan.keep->restore() : 0; error != 0) {
      posterror(block.editor, "Unable to put the old text of " + plan.target + " back (" + systemtext(error) +
                                  "): it is kept in " + plan.keep->path());
    } else if (const int left = plan.keep->drop(); left != 0) {
      posterror(block.editor, "Unable to remove the copy of the old text of " + plan.target + " (" +
                                  systemtext(left) + "): it is kept in " + plan.keep->path());
    }
    plan.keep.reset();
  }
  if (!plan.temporary.empty()) ::unlink(plan.temporary.c_str());
  if (plan.createdhere) ::unlink(plan.target.c_str());
  plan.temporary.clear();
  plan.createdhere = false;
}

FileSizeSignalGuard::FileSizeSignalGuard() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  restore_ = ::sigaction(SIGXFSZ, &ignore, &saved_) == 0;
}

FileSizeSignalGuard::~FileSizeSignalGuard() {
  if (restore_) ::sigaction(SIGXFSZ, &saved_, nullptr);
}

}  // namespace ostrel
