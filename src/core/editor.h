// The Editor: the one home of everything that is program-wide. Every
// operation is handed the Editor (or a FileBlock that knows it), so a test
// can make as many editors as it likes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/commandstate.h"
#include "core/devicestate.h"
#include "core/filestate.h"
#include "core/macrostate.h"
#include "core/messagestate.h"
#include "core/owned.h"
#include "core/prefixstate.h"
#include "core/screenstate.h"
#include "core/settings.h"
#include "core/startupoptions.h"
#include "core/undostate.h"

namespace ostrel {

// Kept by the floors above; the Editor only holds them.
struct FileBlock;
struct LineRecord;
struct LogicalScreen;
class LinePool;

inline constexpr int kRecoverMax = 10;
inline constexpr const char* kVersionText = "Ostrel V5.14  for Linux";

struct Editor {
  Editor();
  ~Editor();
  Editor(const Editor&) = delete;
  Editor& operator=(const Editor&) = delete;

  // Line records of every file and of the recover list come from here; the
  // line store makes it with the first record. It is declared first so that
  // it outlives them, and when it goes every record it gave out goes with it.
  Owned<LinePool> linepool;

  Owned<FileBlock> ringhead;           // the ring, in creation order
  std::vector<Owned<FileBlock>> trash; // removed files, freed at a safe point

  // Deleted lines, most recent deletion first, linked through next.
  LineRecord* recoverhead = nullptr;

  // The logical screens, in list order. Files refer to them, they to files.
  std::vector<Owned<LogicalScreen>> screens;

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
  PrefixState prefix;
  UndoState undo;

  // Frees the files that were removed during this turn, now that no caller
  // holds them.
  void emptytrash() { trash.clear(); }
};

}  // namespace ostrel
