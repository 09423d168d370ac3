// Random keys through the whole editor: start-up, the main loop and every keystroke action
// on the memory display, in a sandbox where only a scratch directory can be written. The
// input's first two bytes give the screen's size; then each byte below 0xE0 is a typed
// character (control characters too) and each byte from 0xE0 names, with the byte after
// it, a key of the key-name table in one of its shift states, as the keyboard delivers it.
// Nothing may crash; at every wait for a key each file must pass the line store's invariant
// check and the cursor must lie on the screen.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <string>

#include "core/editor.h"
#include "devices/keyboardport.h"
#include "devices/keynames.h"
#include "devices/memorydisplay.h"
#include "devices/pckeys.h"
#include "sandbox.h"
#include "session/session.h"
#include "store/fileblock.h"
#include "store/linestore.h"

namespace {

constexpr std::size_t kMaxKeys = 400;

struct OutOfKeys {};

[[noreturn]] void broken(const std::string& what) {
  std::fprintf(stderr, "mainloop: %s\n", what.c_str());
  std::abort();
}

class FuzzKeyboard : public ostrel::KeyboardPort {
 public:
  FuzzKeyboard(ostrel::Editor& editor, std::deque<ostrel::KeyStroke> keys) : editor_(editor), keys_(std::move(keys)) {}

  std::optional<ostrel::KeyStroke> poll(int) override {
    check();
    if (keys_.empty()) throw OutOfKeys{};
    const ostrel::KeyStroke key = keys_.front();
    keys_.pop_front();
    return key;
  }
  ostrel::ShiftState shiftstate() const override { return {}; }

 private:
  void check() const {
    for (const ostrel::FileBlock* file = editor_.ringhead.get(); file != nullptr; file = file->nextfile.get()) {
      if (const std::string fault = ostrel::checkfile(*file); !fault.empty()) broken("line store: " + fault);
    }
    if (const ostrel::DisplayRecord* d = editor_.devices.display.get(); d != nullptr) {
      if (!d->inside(d->cursorrow, d->cursorcolumn)) broken("the cursor left the screen");
    }
  }

  ostrel::Editor& editor_;
  std::deque<ostrel::KeyStroke> keys_;
};

// The keystroke a named key gives in a shift state, as the keyboard delivers it.
bool namedkey(const ostrel::KeyNameRow& row, std::size_t state, ostrel::KeyStroke& stroke) {
  const ostrel::KeyDelivery delivered = row.states[state];
  const ostrel::KeyDelivery plain = row.states[0];
  switch (delivered.kind) {
    case ostrel::KeyKind::Scan:
      stroke = {0, delivered.value};
      return true;
    case ostrel::KeyKind::Character: {
      uint8_t scan = plain.kind == ostrel::KeyKind::Character ? ostrel::pc::scanofcharacter(plain.value) : plain.value;
      if (scan == 0) scan = ostrel::pc::scanofcharacter(delivered.value);
      stroke = {delivered.value, scan};
      return true;
    }
    default:
      return false;
  }
}

std::deque<ostrel::KeyStroke> keysof(const uint8_t* data, std::size_t size) {
  const auto names = ostrel::keynametable();
  std::deque<ostrel::KeyStroke> keys;
  for (std::size_t i = 0; i < size && keys.size() < kMaxKeys; ++i) {
    if (data[i] < 0xE0 || i + 1 == size) {
      keys.push_back(ostrel::pc::typed(data[i]));
      continue;
    }
    const ostrel::KeyNameRow& row = names[data[i + 1] % names.size()];
    ostrel::KeyStroke stroke;
    if (namedkey(row, data[i] & 3, stroke)) keys.push_back(stroke);
    ++i;
  }
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string reason;
  if (!ostrel::fuzz::entersandbox(reason)) {
    std::fprintf(stderr, "SKIP: mainloop: no sandbox here (%s)\n", reason.c_str());
    std::exit(77);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  std::ofstream("test.txt", std::ios::binary | std::ios::trunc)
      << "The first line\n  indented\twith a tab\n\nABC abc\na fox and a fox\nthe last line\n";
  ostrel::Editor editor;
  editor.options.filename = "test.txt";
  editor.options.logo = (data[0] & 0x80) != 0;
  editor.options.profile = "no-such-profile.mac";
  editor.files.datadir.clear();
  editor.files.treedir.clear();
  ostrel::MemoryDisplay display(5 + data[0] % 56, 20 + data[1] % 181);
  FuzzKeyboard keyboard(editor, keysof(data + 2, size - 2));
  try {
    ostrel::runsession(editor, display, keyboard);
  } catch (const OutOfKeys&) {
    // Still editing when the keys ran out.
  }
  return 0;
}
