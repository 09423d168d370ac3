// Runs the editor on a file as the program does (the same start-up, main
// loop and shutdown) on a 25 x 80 screen in memory, typing the keys given:
// characters as they stand, <name> for a key of the key-name table
// (<enter>, <home>, <cursordown>, ...). It ends when the keys have ended the
// editor; keys left over or missing are an error. bench/prefixcommands.sh
// times it against vim doing the same.
//   prefixbench FILE KEYS
#include <cstdio>
#include <deque>
#include <optional>
#include <string>

#include "core/editor.h"
#include "devices/keyboardport.h"
#include "devices/keynames.h"
#include "devices/memorydisplay.h"
#include "devices/pckeys.h"
#include "session/session.h"

namespace {

using namespace ostrel;

bool parsekeys(const std::string& text, std::deque<KeyStroke>& keys) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '<') {
      const std::size_t end = text.find('>', i + 1);
      if (end == std::string::npos) return false;
      const KeyNameRow* row = findkeyname(text.substr(i + 1, end - i - 1));
      if (row == nullptr) return false;
      const KeyDelivery plain = row->states[0];
      if (plain.kind == KeyKind::Scan) {
        keys.push_back({0, plain.value});
      } else if (plain.kind == KeyKind::Character) {
        keys.push_back({plain.value, pc::scanofcharacter(plain.value)});
      } else {
        return false;
      }
      i = end;
    } else {
      keys.push_back(pc::typed(static_cast<uint8_t>(text[i])));
    }
  }
  return true;
}

struct OutOfKeys {};

class TypingKeyboard : public KeyboardPort {
 public:
  explicit TypingKeyboard(std::deque<KeyStroke> keys) : keys_(std::move(keys)) {}
  std::optional<KeyStroke> poll(int) override {
    if (keys_.empty()) throw OutOfKeys{};
    const KeyStroke key = keys_.front();
    keys_.pop_front();
    return key;
  }
  ShiftState shiftstate() const override { return {}; }
  bool done() const { return keys_.empty(); }

 private:
  std::deque<KeyStroke> keys_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: prefixbench FILE KEYS\n");
    return 2;
  }
  std::deque<KeyStroke> keys;
  if (!parsekeys(argv[2], keys)) {
    std::fprintf(stderr, "prefixbench: keys not understood: %s\n", argv[2]);
    return 2;
  }
  Editor editor;
  editor.options.filename = argv[1];
  editor.options.logo = false;
  editor.options.profile = "/nonexistent/prefixbench-profile.mac";
  int failures = 0;
  editor.messages.onpost = [&failures](bool error, std::string_view text) {
    if (error) {
      std::fprintf(stderr, "prefixbench: %.*s\n", static_cast<int>(text.size()), text.data());
      ++failures;
    }
  };
  MemoryDisplay display(25, 80);
  TypingKeyboard keyboard(std::move(keys));
  int code = 0;
  try {
    code = runsession(editor, display, keyboard);
  } catch (const OutOfKeys&) {
    std::fprintf(stderr, "prefixbench: the keys ran out before the editor ended\n");
    return 1;
  }
  if (!keyboard.done()) {
    std::fprintf(stderr, "prefixbench: the editor ended before the last key\n");
    return 1;
  }
  return failures > 0 ? 1 : code;
}
