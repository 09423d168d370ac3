// A drawn editing screen and a keyboard for tests of the keystroke loop:
// draw as a turn does, put the cursor somewhere, type keys, and see where the
// cursor and the typed characters went.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "devices/keyboardport.h"
#include "devices/pckeys.h"
#include "devices/screenbuffer.h"
#include "screen/keyloop.h"
#include "screenfixture.h"

namespace ostrel::testing {

class KeyFixture : public ScreenFixture {
 public:
  using ScreenFixture::ScreenFixture;

  // A keystroke that delivers the key code, for codes no key delivers as the
  // keyboard comes: a spare scan code is bound to it.
  KeyStroke code(int keycode) {
    const auto scan = static_cast<uint8_t>(nextscan_++);
    editor.devices.keys.scantochar[scan] = 0;
    editor.devices.keys.scantofunction[scan] = static_cast<uint8_t>(keycode - 256);
    return {0, scan};
  }

  static std::vector<KeyStroke> text(const std::string& typed) {
    std::vector<KeyStroke> keys;
    for (char c : typed) keys.push_back(pc::typed(static_cast<uint8_t>(c)));
    return keys;
  }

  // Draws every screen, puts the drawn cursor at (row, column) and runs the
  // keys through the keystroke loop, then Enter to hand over.
  KeyLoopState run(int row, int column, const std::vector<KeyStroke>& keys) {
    draw();
    KeyLoopState state;
    state.row = row;
    state.column = column;
    placecursor(display(), state.row, state.column);
    state.previousrow = state.row;
    state.previouscolumn = state.column;
    state.kind = fieldkind(editor, state.row, state.column, state.screen);
    for (const KeyStroke& k : keys) keyboard.push(k);
    keyboard.push(pc::kEnter);
    keyloop(editor, state);
    keyboard = ScriptedKeyboard();  // a key list that handed over early leaves the Enter
    return state;
  }

  // The characters of a row as the buffer holds them now.
  std::string row(int r, int column = 0, int count = -1) const { return rowtext(r, column, count); }

 private:
  int nextscan_ = 170;  // within a range the tables leave unused
};

}  // namespace ostrel::testing
