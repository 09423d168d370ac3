// The Editor: the one home of everything that is program-wide. Every
// operation is handed the Editor (or a FileBlock that knows it), so a test
// can make as many editors as it likes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "command/commandstate.h"
#include "devices/devicestate.h"
#include "files/filestate.h"
#include "macro/macrostate.h"
#include "screen/messagestate.h"
#include "screen/screenstate.h"
#include "session/options.h"
#include "session/settings.h"
#include "store/fileblock.h"
#include "store/linerecord.h"

namespace ostrel {

inline constexpr int kRecoverMax = 10;
inline constexpr const char* kVersionText = "Ostrel V5.14  for OS/2";

struct Editor {
  Editor();
  ~Editor();
  Editor(const Editor&) = delete;
  Editor& operator=(const Editor&) = delete;

  // Line records of every file and of the recover list come from here; it is
  // declared first so that it outlives them.
  LinePool linepool;

  std::unique_ptr<FileBlock> ringhead;          // the ring, in creation order
  std::vector<std::unique_ptr<FileBlock>> trash; // removed files, freed at a safe point

  // Deleted lines, most recent deletion first, linked through next.
  LineRecord* recoverhead = nullptr;

  // The logical screens, in list order. Files refer to them, they to files.
  std::vector<std::unique_ptr<LogicalScreen>> screens;

  StartupOptions options;
  std::string profilename;       // after the profile is found: its full path
  int startuprow = 0;
  int exitcode = 0;

  Settings settings;
  Attributes attributes;

  DeviceState devices;
  MessageState messages;
  ScreenState screen;
  CommandState command;
  FileState files;
  MacroState macro;

  // Frees the files that were removed during this turn, now that no caller
  // holds them.
  void emptytrash() { trash.clear(); }
};

}  // namespace ostrel
