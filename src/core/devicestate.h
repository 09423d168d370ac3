// Program-wide state of the devices, held by the Editor: the screen buffer,
// the display and keyboard ports, the palettes, the keyboard indicators and
// the key tables, and the shell that runs host commands.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <optional>

#include "core/displayrecord.h"
#include "core/keytables.h"

namespace ostrel {

class DisplayPort;
class KeyboardPort;
class ShellPort;
struct Editor;

// The editor's palette registers 0-15 (6-bit colour values).
inline constexpr std::array<uint8_t, 16> kEditorPalette = {0,  9,  2,  3,  36, 5,  54, 31,
                                                           56, 15, 18, 11, 44, 61, 55, 63};

struct DeviceState {
  DisplayPort* port = nullptr;              // not owned: the session or the test owns it
  std::unique_ptr<DisplayRecord> display;   // none until initscreen
  KeyboardPort* keyboard = nullptr;         // not owned
  std::string title;                        // the window title last sent
  // The user's locale uses UTF-8: files may be UTF-8 text and keys give
  // characters. Decided once at start from the environment; off, every file
  // is bytes, as on a terminal of code page 437.
  bool utf8locale = false;
  // The character above ASCII that the last key read typed (KeyStroke::text),
  // or 0: the field under the cursor takes it or refuses it.
  char32_t keytext = 0;
  ShellPort* shell = nullptr;               // not owned; none: host commands cannot start

  // The editor's palette block, made at the first takescreen; whether the
  // user's colours were saved when the display opened.
  std::optional<std::array<uint8_t, 16>> editorpalette;
  bool userpalettesaved = false;
  bool screengiven = false;                 // the user owns the screen

  // Keyboard indicators on row 0; columns for 80 until the display opens.
  int indicatorrow = 0;
  int capscolumn = 69;
  int numcolumn = 65;
  int inscolumn = 74;
  int capsshown = 0;                        // -1: write it at the next showindicators
  int numshown = 0;

  KeyTables keys = initialkeytables();

  // Set by the editing screen: draws the PF-key label lines while the editing
  // loop waits for a key, and lays the screen out again after a resize.
  std::function<void(Editor&)> showlabels;
  std::function<void(Editor&)> onresize;
  // Set by the session: what to do, at the next idle poll, when the terminal
  // went away or the process was told to end.
  std::function<void(Editor&)> onhangup;
};

}  // namespace ostrel
