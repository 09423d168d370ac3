// A fault shim for the fault scripts, preloaded (LD_PRELOAD) into the command helper: it
// counts the file calls a command makes and fails one of them. The helper arms it around
// each command (ostrel_fault_arm), so the loading before and the printing after do not
// count. Environment:
//   OSTREL_FAIL_AT     the call (from 1) that fails; 0 or unset: none, only counted
//   OSTREL_FAIL_FROM   every call from this one (from 1) on fails: a disk that goes bad
//                      and stays bad, so what would repair a failure fails too
//   OSTREL_FAIL_CALLS  only calls of these names count and fail (blank-separated; unset:
//                      every call), e.g. "rename" for a file that cannot be renamed over
//   OSTREL_FAIL_ERRNO  the error it fails with (a number; default 5, EIO)
//   OSTREL_FAIL_LOG    a file that gets the name of the call that was failed
#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>

namespace {

int armed = 0;
// Arming does not reset this, so it runs on over all armed stretches of the process.
long counted = 0;

// An unset or empty variable gives the fallback. Text that is no number gives 0, which as
// OSTREL_FAIL_AT matches no call, because counting starts at 1.
long settingof(const char* name, long fallback) {
  const char* value = getenv(name);
  return value == nullptr || *value == '\0' ? fallback : strtol(value, nullptr, 10);
}

// Goes straight to the next definitions of open, write and close. Through the shims below, these
// three calls would themselves be counted while armed and shift the numbering.
void logfailure(const char* call) {
  const char* log = getenv("OSTREL_FAIL_LOG");
  if (log == nullptr) return;
  using OpenFn = int (*)(const char*, int, ...);
  using WriteFn = ssize_t (*)(int, const void*, size_t);
  using CloseFn = int (*)(int);
  static auto realopen = reinterpret_cast<OpenFn>(dlsym(RTLD_NEXT, "open"));
  static auto realwrite = reinterpret_cast<WriteFn>(dlsym(RTLD_NEXT, "write"));
  static auto realclose = reinterpret_cast<CloseFn>(dlsym(RTLD_NEXT, "close"));
  // O_TRUNC leaves just the latest name in the log, written without a line end.
  const int handle = realopen(log, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  // A log that can't be opened is passed over; the chosen call still fails as asked.
  if (handle < 0) return;
  const ssize_t ignored = realwrite(handle, call, strlen(call));
  (void)ignored;
  realclose(handle);
}

// True when this call is the one to fail; errno is set then.
// True when the call is one of those OSTREL_FAIL_CALLS names (or it names none).
bool selected(const char* call) {
  const char* names = getenv("OSTREL_FAIL_CALLS");
  if (names == nullptr || *names == '\0') return true;
  const size_t length = strlen(call);
  for (const char* at = names; (at = strstr(at, call)) != nullptr; at += length) {
    const bool starts = at == names || at[-1] == ' ';
    const bool ends = at[length] == '\0' || at[length] == ' ';
    if (starts && ends) return true;
  }
  return false;
}

bool failnow(const char* call) {
  if (!armed || !selected(call)) return false;
  ++counted;
  const long from = settingof("OSTREL_FAIL_FROM", 0);
  const bool fails = counted == settingof("OSTREL_FAIL_AT", 0) || (from > 0 && counted >= from);
  if (!fails) return false;
  logfailure(call);
  errno = static_cast<int>(settingof("OSTREL_FAIL_ERRNO", EIO));
  return true;
}

// RTLD_NEXT searches the objects loaded after this one, which skips the shim of the same name; a
// plain lookup could find the shim again and make it call itself. Fn has to match the real
// function's signature, as nothing checks the cast.
template <class Fn>
Fn real(const char* name) {
  return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

// C linkage keeps both names unmangled, so the helper can find them by name at run time.
void ostrel_fault_arm(int on) { armed = on; }
// After a run with no failure chosen, this is the highest useful value for OSTREL_FAIL_AT.
long ostrel_fault_calls() { return counted; }

// params and args come with their own parentheses, so their commas do not split the macro's
// arguments. The real function is looked up once, on first use. A failed call returns -1 in the
// function's own type and never reaches the system: a failed unlink leaves the file in place, and
// a failed write puts nothing out.
#define OSTREL_SHIM(result, name, params, args)                     \
  result name params {                                              \
    static auto next = real<result(*) params>(#name);               \
    if (failnow(#name)) return static_cast<result>(-1);             \
    return next args;                                               \
  }

// The mode is an optional argument, and reading it when the caller passed none is undefined, so it
// is fetched only for flags that can create a file. O_TMPFILE shares a bit with O_DIRECTORY, so
// all its bits are compared; testing for any of them would take a plain directory open for one
// with a mode. Without those flags 0 is passed on, which open ignores.
#define OSTREL_OPEN_SHIM(name)                                               \
  int name(const char* path, int flags, ...) {                               \
    static auto next = real<int (*)(const char*, int, ...)>(#name);          \
    mode_t mode = 0;                                                         \
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {        \
      va_list list;                                                          \
      va_start(list, flags);                                                 \
      mode = static_cast<mode_t>(va_arg(list, int));                         \
      va_end(list);                                                          \
    }                                                                        \
    if (failnow(#name)) return -1;                                           \
    return next(path, flags, mode);                                          \
  }

// The same rule for the mode as in the open shim, with the directory descriptor handed on
// unchanged.
#define OSTREL_OPENAT_SHIM(name)                                                  \
  int name(int directory, const char* path, int flags, ...) {                     \
    static auto next = real<int (*)(int, const char*, int, ...)>(#name);          \
    mode_t mode = 0;                                                              \
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {             \
      va_list list;                                                               \
      va_start(list, flags);                                                      \
      mode = static_cast<mode_t>(va_arg(list, int));                              \
      va_end(list);                                                               \
    }                                                                             \
    if (failnow(#name)) return -1;                                                \
    return next(directory, path, flags, mode);                                    \
  }

// The plain and the 64 names are separate symbols, and which one a program calls depends on how it
// was built, so both are defined. The name that was called is the one that gets logged.
OSTREL_OPEN_SHIM(open)
OSTREL_OPEN_SHIM(open64)
OSTREL_OPENAT_SHIM(openat)
OSTREL_OPENAT_SHIM(openat64)
OSTREL_SHIM(int, creat, (const char* path, mode_t mode), (path, mode))
OSTREL_SHIM(ssize_t, read, (int handle, void* data, size_t length), (handle, data, length))
OSTREL_SHIM(ssize_t, pread, (int handle, void* data, size_t length, off_t at), (handle, data, length, at))
OSTREL_SHIM(ssize_t, pread64, (int handle, void* data, size_t length, off_t at), (handle, data, length, at))
OSTREL_SHIM(ssize_t, write, (int handle, const void* data, size_t length), (handle, data, length))
OSTREL_SHIM(ssize_t, pwrite, (int handle, const void* data, size_t length, off_t at), (handle, data, length, at))
OSTREL_SHIM(ssize_t, pwrite64, (int handle, const void* data, size_t length, off_t at), (handle, data, length, at))
// The system closes the descriptor even when it reports an error.
int close(int handle) {
  static auto next = real<int (*)(int)>("close");
  // Whether to fail is settled first, but the real close runs in either case; skipping it would
  // leave the descriptor open after a caller has rightly given it up.
  const bool fail = failnow("close");
  // The real close may overwrite the errno that failnow() set, so it is kept here and put back
  // before returning -1.
  const int error = errno;
  const int result = next(handle);
  if (!fail) return result;
  errno = error;
  return -1;
}
// Calls that only ask, such as lseek, stat, access and getxattr, count like those that change
// something. Adding or dropping a shim therefore renumbers the calls that a given OSTREL_FAIL_AT
// reaches.
OSTREL_SHIM(off_t, lseek, (int handle, off_t at, int whence), (handle, at, whence))
OSTREL_SHIM(int, dup, (int handle), (handle))
OSTREL_SHIM(int, fsync, (int handle), (handle))
OSTREL_SHIM(int, fdatasync, (int handle), (handle))
OSTREL_SHIM(int, ftruncate, (int handle, off_t length), (handle, length))
OSTREL_SHIM(int, ftruncate64, (int handle, off_t length), (handle, length))
OSTREL_SHIM(int, fallocate, (int handle, int how, off_t at, off_t length), (handle, how, at, length))
OSTREL_SHIM(int, fallocate64, (int handle, int how, off_t at, off_t length), (handle, how, at, length))
OSTREL_SHIM(int, rename, (const char* from, const char* to), (from, to))
OSTREL_SHIM(int, renameat, (int fromdir, const char* from, int todir, const char* to), (fromdir, from, todir, to))
OSTREL_SHIM(int, renameat2, (int fromdir, const char* from, int todir, const char* to, unsigned how),
            (fromdir, from, todir, to, how))
OSTREL_SHIM(int, link, (const char* from, const char* to), (from, to))
OSTREL_SHIM(int, unlink, (const char* path), (path))
OSTREL_SHIM(int, unlinkat, (int directory, const char* path, int how), (directory, path, how))
OSTREL_SHIM(int, mkdir, (const char* path, mode_t mode), (path, mode))
OSTREL_SHIM(int, fchmod, (int handle, mode_t mode), (handle, mode))
OSTREL_SHIM(int, fchown, (int handle, uid_t owner, gid_t group), (handle, owner, group))
OSTREL_SHIM(int, stat, (const char* path, struct stat* info), (path, info))
OSTREL_SHIM(int, lstat, (const char* path, struct stat* info), (path, info))
OSTREL_SHIM(int, fstat, (int handle, struct stat* info), (handle, info))
OSTREL_SHIM(int, fstatat, (int directory, const char* path, struct stat* info, int how), (directory, path, info, how))
OSTREL_SHIM(int, access, (const char* path, int how), (path, how))
OSTREL_SHIM(ssize_t, listxattr, (const char* path, char* list, size_t size), (path, list, size))
OSTREL_SHIM(ssize_t, flistxattr, (int handle, char* list, size_t size), (handle, list, size))
OSTREL_SHIM(ssize_t, getxattr, (const char* path, const char* name, void* value, size_t size), (path, name, value, size))
OSTREL_SHIM(int, fsetxattr, (int handle, const char* name, const void* value, size_t size, int how),
            (handle, name, value, size, how))
OSTREL_SHIM(int, fremovexattr, (int handle, const char* name), (handle, name))

}  // extern "C"
