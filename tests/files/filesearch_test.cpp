/*
 * Checks how file and macro names are resolved, using a real directory tree in a scratch folder.
 * The fixture points the current directory, PATH, the configuration directory and the editor's
 * data directory into that tree. Tests then write empty files at chosen places and compare the
 * path that a lookup hands back. One output string serves successive lookups in a test, so an
 * empty result after a hit also shows that the old path was cleared.
 */
#include "files/filesearch.h"

#include <unistd.h>

#include <cstdlib>

#include <gtest/gtest.h>

#include "diskfixture.h"
#include "core/editor.h"

namespace ostrel {
namespace {

using testing::ScratchDir;
using testing::Surroundings;
using testing::writebytes;

class FileSearch : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* sub : {"work", "bin1", "bin2", "config/ostrel", "share/macros", "share/help", "help", "tree/macros"}) {
      std::filesystem::create_directories(dir / sub);
    }
    // The current directory belongs to the whole process, so it is set anew for each test;
    // relative names below resolve in work.
    std::filesystem::current_path(dir / "work");
    // Gives bin1::bin2/, with an empty entry in the middle and a trailing slash on the last, so a
    // lookup must get past the first and not double the second.
    env.set("PATH", (dir / "bin1") + "::" + (dir / "bin2") + "/");
    env.set("XDG_CONFIG_HOME", dir / "config");
    editor.files.datadir = dir / "share";
  }
  // Members are destroyed in reverse order, so dir outlives env and editor, which were given paths
  // inside it.
  ScratchDir dir;
  Surroundings env;
  Editor editor;
  std::string found;
};

TEST_F(FileSearch, PathIsSearchedAfterTheNameAsTyped) {
  writebytes(dir / "bin2/tool.mac", "");
  searchpath(found, "tool.mac");
  EXPECT_EQ(found, (dir / "bin2/") + "tool.mac");
  // Files are added from the last place searched to the first and left there, so each new one has
  // to win over those already found.
  writebytes(dir / "bin1/tool.mac", "");
  searchpath(found, "tool.mac");
  EXPECT_EQ(found, (dir / "bin1") + "/tool.mac");
  writebytes(dir / "work/tool.mac", "");
  searchpath(found, "tool.mac");
  EXPECT_EQ(found, "tool.mac");
  searchpath(found, "absent.mac");
  EXPECT_EQ(found, "");
  env.unset("PATH");
  searchpath(found, "absent.mac");
  EXPECT_EQ(found, "");
  EXPECT_EQ(fileexists("tool.mac"), 1);
  EXPECT_EQ(fileexists("absent.mac"), 0);
}

TEST_F(FileSearch, DefaultExtensionsAndNamesWithADirectory) {
  writebytes(dir / "bin1/run.mac", "");
  std::string name = "run";
  findwithext(name, ".mac", found);
  EXPECT_EQ(name, "run.mac");
  EXPECT_EQ(found, (dir / "bin1") + "/run.mac");
  // A name with a directory is looked for there only.
  name = "sub/run";
  findwithext(name, ".mac", found);
  // The extension is added to the name even when no file is found.
  EXPECT_EQ(name, "sub/run.mac");
  EXPECT_EQ(found, "");

  writebytes(dir / "help/edit.hlp", "");
  // The directory typed is dropped: /elsewhere/edit becomes edit.hlp in the help directory.
  findindir("/elsewhere/edit", dir / "help", ".hlp", found);
  EXPECT_EQ(found, (dir / "help") + "/edit.hlp");
  // A typed extension is kept, so edit.txt does not match the edit.hlp that is there.
  findindir("edit.txt", dir / "help/", ".hlp", found);
  EXPECT_EQ(found, "");
}

// The editor's own macros come first, then the current directory, PATH and
// the user's configuration directory: each step adds a mine.mac to a place
// earlier in the order, which then wins.
TEST_F(FileSearch, MacrosAreLookedForInTheEditorsOwnDirectoriesFirst) {
  Message message;
  MacroPlace place = MacroPlace::None;
  std::string name = "mine";
  EXPECT_EQ(findmacro(editor, found, name, message, &place), -1);
  EXPECT_EQ(message, "Unknown command: mine.mac");
  EXPECT_EQ(place, MacroPlace::None);

  editor.files.treedir = dir / "tree";
  struct Step {
    std::string place;  // where a mine.mac is added before the step
    std::string found;
    MacroPlace where;
  };
  const Step steps[] = {
      {dir / "config/ostrel/mine.mac", (dir / "config/ostrel") + "/mine.mac", MacroPlace::Configuration},
      {dir / "bin2/mine.mac", (dir / "bin2") + "/mine.mac", MacroPlace::Path},
      {dir / "bin1/mine.mac", (dir / "bin1") + "/mine.mac", MacroPlace::Path},
      {dir / "work/mine.mac", "mine.mac", MacroPlace::CurrentDirectory},
      {dir / "tree/macros/mine.mac", (dir / "tree/macros") + "/mine.mac", MacroPlace::Installed},
      {dir / "share/macros/mine.mac", (dir / "share/macros") + "/mine.mac", MacroPlace::Installed},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.found);
    writebytes(step.place, "");
    // The lookup rewrites name to mine.mac, so each step starts again from the bare name.
    name = "mine";
    EXPECT_EQ(findmacro(editor, found, name, message, &place), 0);
    EXPECT_EQ(name, "mine.mac");
    EXPECT_EQ(found, step.found);
    EXPECT_EQ(place, step.where);
  }

  // With a directory: there only, never the other places.
  name = "other/mine";
  EXPECT_EQ(findmacro(editor, found, name, message, &place), -1);
  EXPECT_EQ(message, "Unknown command: other/mine.mac");
  name = dir / "work/mine";
  EXPECT_EQ(findmacro(editor, found, name, message, &place), 0);
  EXPECT_EQ(place, MacroPlace::Given);

  name = "bad?";
  EXPECT_EQ(findmacro(editor, found, name, message, &place), -1);
  EXPECT_EQ(message, "Invalid character \"?\" in filename");
}

TEST_F(FileSearch, TheConfigurationDirectoryFallsBackToHome) {
  env.unset("XDG_CONFIG_HOME");
  env.set("HOME", "/home/someone");
  EXPECT_EQ(configurationdir(), "/home/someone/.config/ostrel");
  // A relative value counts as not set, so HOME still decides.
  env.set("XDG_CONFIG_HOME", "relative/not/used");
  EXPECT_EQ(configurationdir(), "/home/someone/.config/ostrel");
  EXPECT_EQ(installedhelpdir(editor), (dir / "share") + "/help");
}

TEST_F(FileSearch, TheCurrentDirectoryEndsInASlashAndThereIsNoDrive) {
  EXPECT_EQ(curdrive(), "");
  // Symbolic links are resolved first, since curdir gives the real path.
  const std::string real = std::filesystem::canonical(dir / "work").string();
  EXPECT_EQ(curdir(), real + "/");
  // The root already ends in a slash and must not gain a second.
  std::filesystem::current_path("/");
  EXPECT_EQ(curdir(), "/");
}

}  // namespace
}  // namespace ostrel
