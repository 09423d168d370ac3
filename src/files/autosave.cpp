#include "files/autosave.h"

#include <sys/stat.h>

#include "core/boundedtext.h"
#include "files/filenames.h"
#include "files/ioblock.h"
#include "files/writefile.h"
#include "devices/messages.h"
#include "core/editor.h"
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
    int number = kFirstNumber;
    for (; number < kLastNumber; ++number) {
      name = numbered(number);
      infiledir(file.editor, file.name, name);
      if (!nametaken(name)) break;
    }
    file.autosavenumber = static_cast<int16_t>(number);
  }
  name = numbered(file.autosavenumber);
  infiledir(file.editor, file.name, name);
}

int autosave(FileBlock& file) {
  Message message;
  std::string name;
  int result = 0;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    // The first copy is created exclusively, so no file that appeared under that name since
    // it was chosen (a link planted in a shared directory, say) is written through.
    const bool first = file.autosavenumber == 0;
    autosavename(file, name);
    WriteOptions options;
    options.exclusive = first;
    options.followlinks = false;
    options.newmode = kCopyMode;
    options.privatecopy = true;
    message.clear();
    result = writefile(file, name, file.topoffile, nullptr, message, options);
    if (!(first && result == io::kOpenOutput && nametaken(name))) break;
    file.autosavenumber = 0;
  }
  if (result != 0) {
    posterror(file.editor, message);
    return result;
  }
  file.changessinceautosave = 0;
  postinfo(file.editor, "Autosaved as " + name);
  return 0;
}

void countalteration(FileBlock& file) {
  file.countchange();
  if (file.changessinceautosave >= file.autosaveinterval) autosave(file);
}

}  // namespace ostrel
