#include "command/history.h"

#include "core/boundedtext.h"
#include "store/fileblock.h"

namespace ostrel {

namespace {

int16_t before(int16_t entry) { return static_cast<int16_t>((entry + kHistoryMax - 1) % kHistoryMax); }
int16_t after(int16_t entry) { return static_cast<int16_t>((entry + 1) % kHistoryMax); }

// The ring exists once the first command has been stored; its ten entries
// start empty, so walking past the stored ones reads empty texts.
bool hasring(const FileBlock& file) { return file.historycount > 0 && file.historynewest >= 0; }

}  // namespace

void savecmd(FileBlock& file, std::string_view text) {
  if (!hasring(file)) {
    for (auto& entry : file.history) entry.clear();
    file.historycount = kHistoryMax;
    file.historynewest = kHistoryMax - 1;  // so the first entry used is the first of the ring
  }
  file.historynewest = after(file.historynewest);
  file.history[file.historynewest].assign(text.substr(0, kCommandMax));
  file.historyretrieve = file.historynewest;
}

std::string lastcmd(const FileBlock& file) {
  if (!hasring(file)) return {};
  return file.history[file.historynewest];
}

std::string prevcmd(FileBlock& file) {
  if (!hasring(file)) return {};
  std::string text = file.history[file.historyretrieve];
  file.historyretrieve = before(file.historyretrieve);
  return text;
}

void dropcmd(FileBlock& file) {
  if (!hasring(file)) return;
  file.historynewest = before(file.historynewest);
  file.historyretrieve = before(file.historyretrieve);
}

}  // namespace ostrel
