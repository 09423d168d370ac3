#include "files/autosave.h"

#include <algorithm>

#include <dirent.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cctype>

#include "core/boundedtext.h"
#include "files/diskpaths.h"
#include "files/disktrace.h"
#include "files/filenames.h"
#include "files/ioblock.h"
#include "files/recoveryjournal.h"
#include "files/savenames.h"
#include "files/writefile.h"
#include "devices/messages.h"
#include "core/editor.h"
#include "core/returncodes.h"
#include "store/fileblock.h"

namespace ostrel {

namespace {

constexpr int16_t kFirstNumber = 10001;
constexpr int16_t kLastNumber = 32767;
constexpr int kAttempts = 8;

std::string numbered(int number) { return std::to_string(number) + ".@SV"; }

// Taken by anything, a dangling symbolic link included.
bool nametaken(const std::string& name) {
  struct stat info {};
  return ::lstat(name.c_str(), &info) == 0;
}

// An autosave or hang-up copy is the user's alone, whatever the file's mode: a buffer
// being edited may hold what the user does not mean to share yet.
constexpr mode_t kCopyMode = 0600;

// Removes the copy this file wrote in the state directory, when it is still that copy.
void dropstatecopy(FileBlock& file) {
  DiskIdentity& copy = file.disk.statecopy;
  if (copy.state != DiskIdentity::State::Present) return;
  const std::string name = stateautosavename(file);
  if (!name.empty() && checkdisk(copy, name) == DiskCheck::Same) ::unlink(name.c_str());
  copy = {};
}

// The file's directory could not take the copy (no permission, a full disk, a write that
// failed): it goes to the state directory instead, under a name made from the file's path,
// and the next load of the file says it is there. The first failure is told with it.
int autosaveinstate(FileBlock& file, const Message& failure, int result) {
  const std::string name = stateautosavename(file);
  if (name.empty() || !makeprivatedirectories(name.substr(0, name.rfind('/') + 1))) {
    posterror(file.editor, failure);
    return result;
  }
  DiskTrace trace;
  WriteOptions options;
  options.followlinks = false;
  options.newmode = kCopyMode;
  options.privatecopy = true;
  options.trace = &trace;
  Message message;
  if (writefile(file, name, file.topoffile, nullptr, message, options) != 0) {
    file.disk.statecopy = {};
    posterror(file.editor, failure);
    posterror(file.editor, message);
    return result;
  }
  file.disk.statecopy = trace.writtenidentity();
  file.changessinceautosave = 0;
  posterror(file.editor, failure);
  postinfo(file.editor, "Autosaved as " + name);
  return 0;
}

}  // namespace

void infiledir(Editor& editor, std::string_view filename, std::string& buffer) {
  NameParts parts;
  Message message;
  if (splitname(filename, parts, message) != 0) {
    posterror(editor, message);
    return;
  }
  if (!parts.drive.empty() || !parts.directory.empty()) buffer = parts.drive + parts.directory + buffer;
}

void autosavename(FileBlock& file, std::string& name) {
  if (file.autosavenumber == 0) {
    int& next = file.editor.files.nextautosavenumber;
    const int start = next >= kFirstNumber && next < kLastNumber ? next : kFirstNumber;
    // From where the last search ended to the last number, then from the first number
    // again; all taken, the last number is used.
    int number = kLastNumber;
    for (int tried = 0; tried < kLastNumber - kFirstNumber; ++tried) {
      const int candidate = kFirstNumber + (start - kFirstNumber + tried) % (kLastNumber - kFirstNumber);
      name = numbered(candidate);
      infiledir(file.editor, file.name, name);
      if (!nametaken(name)) {
        number = candidate;
        break;
      }
    }
    next = number + 1;
    file.autosavenumber = static_cast<int16_t>(number);
  }
  name = numbered(file.autosavenumber);
  infiledir(file.editor, file.name, name);
}

std::string stateautosavename(const FileBlock& file) {
  const std::size_t slash = file.name.rfind('/');
  return statecopyname(file.name, slash == std::string::npos ? std::string() : file.name.substr(0, slash + 1),
                       ".@SV");
}

int autosave(FileBlock& file) {
  Message message;
  std::string name;
  int result = 0;
  DiskTrace trace;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    // Only this file's own copy is written over. Any other file under the name (one that
    // appeared since it was chosen, a link planted in a shared directory, another editor's
    // copy under a number this one's SAVE freed) is never written through.
    bool exclusive = true;
    if (file.autosavenumber != 0 && file.disk.autosavecopy.state == DiskIdentity::State::Present) {
      autosavename(file, name);
      switch (checkdisk(file.disk.autosavecopy, name)) {
        case DiskCheck::Same: exclusive = false; break;
        case DiskCheck::Changed: file.autosavenumber = 0; break;
        case DiskCheck::Gone: break;
      }
    }
    autosavename(file, name);
    WriteOptions options;
    options.exclusive = exclusive;
    options.followlinks = false;
    options.newmode = kCopyMode;
    options.privatecopy = true;
    options.trace = &trace;
    message.clear();
    result = writefile(file, name, file.topoffile, nullptr, message, options);
    if (!(exclusive && result == io::kOpenOutput && nametaken(name))) break;
    file.autosavenumber = 0;
  }
  if (result != 0) {
    file.disk.autosavecopy = {};
    if (result == writeresult::kEmpty || result == rc::kReadOnly || result == writeresult::kNoMemory) {
      posterror(file.editor, message);
      return result;
    }
    return autosaveinstate(file, message, result);
  }
  file.disk.autosavecopy = trace.writtenidentity();
  file.changessinceautosave = 0;
  dropstatecopy(file);
  // Whose copy it is; a file system without user attributes leaves the copy unnamed (it is
  // then never offered at open).
  const std::string whose = journalpath(file.name);
  ::setxattr(name.c_str(), kCopyOwnerAttribute, whose.data(), whose.size(), 0);
  // A numbered name says nothing of whose copy it is: the message does.
  postinfo(file.editor, "Autosaved as " + name + " (copy of " + file.name + ")");
  return 0;
}

void removeautosave(FileBlock& file) {
  dropstatecopy(file);
  if (file.autosavenumber == 0) return;
  DiskIdentity& copy = file.disk.autosavecopy;
  std::string name;
  autosavename(file, name);
  if (copy.state == DiskIdentity::State::Present && checkdisk(copy, name) == DiskCheck::Same) {
    ::unlink(name.c_str());
  }
  copy = {};
}

StaleCopy stalecopy(const FileBlock& file, const std::string& fullname) {
  StaleCopy newest;
  std::string directory;
  infiledir(file.editor, file.name, directory);
  DIR* listing = ::opendir(directory.empty() ? "." : directory.c_str());
  if (listing == nullptr) return newest;
  const bool present = file.disk.file.state == DiskIdentity::State::Present;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string_view name = entry->d_name;
    // Only the designed names: digits, then .@SV.
    if (name.size() <= 4 || name.substr(name.size() - 4) != ".@SV") continue;
    if (!std::all_of(name.begin(), name.end() - 4, [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
      continue;
    }
    const std::string path = directory + std::string(name);
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::getuid()) continue;
    if (present && (info.st_mtim.tv_sec < file.disk.file.modified.tv_sec ||
                    (info.st_mtim.tv_sec == file.disk.file.modified.tv_sec &&
                     info.st_mtim.tv_nsec <= file.disk.file.modified.tv_nsec))) {
      continue;
    }
    std::string whose(4096, '\0');
    const ssize_t length = ::lgetxattr(path.c_str(), kCopyOwnerAttribute, whose.data(), whose.size());
    if (length < 0 || std::string_view(whose.data(), static_cast<std::size_t>(length)) != fullname) continue;
    if (info.st_mtim.tv_sec >= newest.written) newest = {path, info.st_mtim.tv_sec};
  }
  ::closedir(listing);
  return newest;
}

void countalteration(FileBlock& file) {
  file.countchange();
  if (file.changessinceautosave >= file.autosaveinterval) autosave(file);
}

}  // namespace ostrel
