// Program-wide settings and attributes, with their values at start-up.
#pragma once

#include <cstdint>
#include <string>

#include "core/codepages.h"

namespace ostrel {

enum class EnterMode : uint8_t { Before, After, Ignore };

struct Attributes {
  uint8_t startup = 2;       // logo, file-name prompt, "Loading"
  uint8_t error = 12;        // error messages
  uint8_t message = 15;      // information messages, progress and list display
  uint8_t listscreen = 9;    // clearing the screen for the list display
  uint8_t background = 0;    // background nibble ORed into the file colours
  bool colour = true;        // colour display (false: monochrome)

  // The values for the display kind, set once the display is open.
  void setfor(bool colourdisplay) {
    colour = colourdisplay;
    startup = colourdisplay ? 2 : 15;
    error = colourdisplay ? 12 : 15;
    message = colourdisplay ? 15 : 7;
    listscreen = colourdisplay ? 9 : 7;
    background = 0;
  }
};

struct Settings {
  bool linend = true;
  char linendchar = '#';
  char linendremembered = '#';
  // Messages as console lines (true) or queued for the editing screen. Start-up
  // turns it on until the file name is accepted (consolemessages and
  // queuedmessages of the message layer); an Editor starts queued, so that
  // one made without a session queues what is posted.
  bool consolemode = false;
  bool msgmode = true;
  bool msgimmediate = true;
  bool pause = true;
  EnterMode enter = EnterMode::Ignore;
  std::string entercommand;
  bool cmdlinetop = true;        // CMDLINE TOP; false is BOTTOM
  bool sound = true;
  // SET MOUSE: clicks and the wheel act on the screen.
  bool mouse = true;
  bool implicitmacro = true;
  std::string pauseprompt = "   Press Enter to continue   ";
  std::string rexxenvironment = "OSTREL";
  // The code page of a file loaded later that is not valid UTF-8 (SET ENCODING
  // FALLBACK); code page 437 keeps such a file BYTES.
  CodePage fallback = CodePage::Cp437;
};

}  // namespace ostrel
