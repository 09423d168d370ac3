/*
 * Checks the steps from a termination signal to the end of the session: the signal is noted,
 * changed files are copied to autosave names, and the program exits with a code made from the
 * signal number.
 */
#include "core/hangup.h"
#include "session/hangupexit.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "testfiles.h"

namespace ostrel {
namespace {

namespace fs = std::filesystem;

TEST(Hangup, TheSignalIsOnlyNoted) {
  installhangup();
  clearhangup();
  // The handler has run by the time raise returns, so the number can be read at once; a later
  // signal replaces it.
  std::raise(SIGTERM);
  EXPECT_EQ(hangupsignal(), SIGTERM);
  std::raise(SIGHUP);
  EXPECT_EQ(hangupsignal(), SIGHUP);
  clearhangup();
  // Later tests in this process must not inherit the handlers.
  std::signal(SIGHUP, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
}

TEST(Hangup, ChangedFilesGoToTheirAutosaveNamesAndUnchangedOnesDoNot) {
  const fs::path dir = fs::temp_directory_path() / ("ostrel-hangup-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  // Both autosave copies would be called 10001.@SV, so each file gets its own folder.
  fs::create_directories(dir / "a");
  fs::create_directories(dir / "b");
  Editor editor;
  editor.settings.consolemode = false;
  FileBlock* current = nullptr;
  FileBlock& changed = testing::addfile(editor, current, {"typed work"}, (dir / "a" / "f.txt").string());
  changed.countchange();
  testing::addfile(editor, current, {"as on disk"}, (dir / "b" / "g.txt").string());
  EXPECT_EQ(savechangedfiles(editor), 0);
  std::ifstream copy(dir / "a" / "10001.@SV");
  std::string line;
  ASSERT_TRUE(std::getline(copy, line));
  EXPECT_EQ(line, "typed work");
  EXPECT_FALSE(fs::exists(dir / "b" / "10001.@SV"));
  EXPECT_TRUE(changed.changed()) << "the file itself is still unsaved";
  fs::remove_all(dir);
}

TEST(Hangup, TheSessionEndsWithTheSignalsCode) {
  // Runs in a child process, which must exit by itself with 128 + 15 = 143; being killed by the
  // signal would fail.
  EXPECT_EXIT(
      {
        Editor editor;
        installhangup();
        std::raise(SIGTERM);
        endonhangup(editor);
      },
      ::testing::ExitedWithCode(128 + SIGTERM), "");
}

}  // namespace
}  // namespace ostrel
