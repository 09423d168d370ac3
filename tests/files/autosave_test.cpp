#include "files/autosave.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "diskfixture.h"
#include "files/startupload.h"
#include "screen/draw.h"
#include "screenfixture.h"
#include "core/editor.h"
#include "store/filering.h"
#include "store/linestore.h"
#include "testfiles.h"
#include "testmessages.h"

namespace ostrel {
namespace {

using testing::ScratchDir;
using testing::postedtexts;
using testing::addfile;
using testing::readbytes;
using testing::writebytes;

TEST(InFileDir, TheFilesDirectoryGoesInFront) {
  Editor editor;
  std::string buffer = "10001.@SV";
  infiledir(editor, "/doc/a.txt", buffer);
  EXPECT_EQ(buffer, "/doc/10001.@SV");
  buffer = "10001.@SV";
  infiledir(editor, "a.txt", buffer);
  EXPECT_EQ(buffer, "10001.@SV");
  infiledir(editor, "dir/", buffer);
  EXPECT_EQ(buffer, "10001.@SV");
  EXPECT_EQ(postedtexts(editor), (std::vector<std::string>{"E:Filename is null"}));
}

class Autosave : public ::testing::Test {
 protected:
  // Copies that cannot go beside a file go here, never into the user's own state directory.
  void SetUp() override { ::setenv("XDG_STATE_HOME", (dir / "state").c_str(), 1); }
  void TearDown() override { ::unsetenv("XDG_STATE_HOME"); }
  ScratchDir dir;
  Editor editor;
  FileBlock* current = nullptr;
};

TEST_F(Autosave, TheFirstFreeNumberIsChosenOnceAndKept) {
  writebytes(dir / "10001.@SV", "another file's copy\n");
  ::symlink("nowhere", (dir / "10002.@SV").c_str());  // a dangling link takes its name too
  FileBlock& file = addfile(editor, current, {"one", "two"}, dir / "a.txt");
  file.changessinceautosave = 7;
  file.changessincesave = 9;
  EXPECT_EQ(autosave(file), 0);
  EXPECT_EQ(file.autosavenumber, 10003);
  EXPECT_EQ(readbytes(dir / "10003.@SV"), "one\ntwo\n");
  EXPECT_EQ(readbytes(dir / "10001.@SV"), "another file's copy\n");
  EXPECT_EQ(file.changessinceautosave, 0);
  EXPECT_EQ(file.changessincesave, 9);
  EXPECT_EQ(postedtexts(editor), (std::vector<std::string>{"I:Autosaved as " + (dir / "10003.@SV") + " (copy of " + file.name + ")"}));

  // Later autosaves reuse the name, even once a lower number is free.
  ::unlink((dir / "10001.@SV").c_str());
  std::string text = "three";
  addline(file, file.endoffile, text);
  EXPECT_EQ(autosave(file), 0);
  EXPECT_EQ(readbytes(dir / "10003.@SV"), "one\ntwo\nthree\n");
  std::string name;
  autosavename(file, name);
  EXPECT_EQ(name, dir / "10003.@SV");
}

TEST_F(Autosave, ACopyIsTheUsersAloneWhateverTheFilesMode) {
  writebytes(dir / "open.txt", "x\n");
  ::chmod((dir / "open.txt").c_str(), 0666);
  const mode_t savedmask = ::umask(0);
  FileBlock& file = addfile(editor, current, {"private"}, dir / "open.txt");
  const auto modeof = [&] {
    struct stat info {};
    ::stat((dir / "10001.@SV").c_str(), &info);
    return info.st_mode & 07777;
  };
  EXPECT_EQ(autosave(file), 0);
  EXPECT_EQ(modeof(), 0600u);
  const ino_t first = testing::inodeof(dir / "10001.@SV");
  EXPECT_EQ(autosave(file), 0);  // a new copy in the old one's place, private again
  EXPECT_NE(testing::inodeof(dir / "10001.@SV"), first);
  EXPECT_EQ(modeof(), 0600u);
  ::umask(savedmask);
  EXPECT_EQ(readbytes(dir / "10001.@SV"), "private\n");
}

// Only the copy this file wrote is written over or removed: a file that took its place (or
// another editor's copy under a number that a SAVE freed) is left alone.
TEST_F(Autosave, OnlyItsOwnCopyIsWrittenOverOrRemoved) {
  FileBlock& file = addfile(editor, current, {"mine"}, dir / "a.txt");
  ASSERT_EQ(autosave(file), 0);
  writebytes(dir / "10001.@SV", "another editor's copy\n");  // replaced behind its back
  ASSERT_EQ(autosave(file), 0);
  EXPECT_EQ(file.autosavenumber, 10002);
  EXPECT_EQ(readbytes(dir / "10001.@SV"), "another editor's copy\n");
  EXPECT_EQ(readbytes(dir / "10002.@SV"), "mine\n");

  removeautosave(file);  // as SAVE does
  EXPECT_FALSE(std::filesystem::exists(dir / "10002.@SV"));
  writebytes(dir / "10002.@SV", "taken since\n");
  removeautosave(file);
  ASSERT_EQ(autosave(file), 0);  // its number is taken now: the next free one
  EXPECT_EQ(readbytes(dir / "10002.@SV"), "taken since\n");
  EXPECT_EQ(readbytes(dir / "10003.@SV"), "mine\n");
}

TEST_F(Autosave, AFailureIsPostedAndTheCountersStay) {
  writebytes(dir / "plain", "a file, not a directory\n");
  ::setenv("XDG_STATE_HOME", (dir / "plain/state").c_str(), 1);  // no second place either
  FileBlock& file = addfile(editor, current, {"text"}, dir / "gone/a.txt");
  file.changessinceautosave = 7;
  EXPECT_EQ(autosave(file), 214);
  EXPECT_EQ(file.changessinceautosave, 7);
  EXPECT_EQ(postedtexts(editor),
            (std::vector<std::string>{"E:Error opening output file " + (dir / "gone/10001.@SV") +
                                      ": No such file or directory"}));
  editor.messages.queue.clear();
  FileBlock& empty = addfile(editor, current, {}, dir / "b.txt");
  EXPECT_EQ(autosave(empty), 3);
  EXPECT_EQ(postedtexts(editor), (std::vector<std::string>{"E:File is empty"}));
}

// Each new copy's number is looked for from the one after the last taken: a hang-up that
// writes thousands of files does not search the numbers taken before again.
TEST_F(Autosave, TheSearchForAFreeNumberGoesOnFromTheLastOneTaken) {
  FileBlock& first = addfile(editor, current, {"first"}, dir / "a.txt");
  ASSERT_EQ(autosave(first), 0);
  EXPECT_EQ(first.autosavenumber, 10001);
  ::unlink((dir / "10001.@SV").c_str());
  FileBlock& second = addfile(editor, current, {"second"}, dir / "b.txt");
  ASSERT_EQ(autosave(second), 0);
  EXPECT_EQ(second.autosavenumber, 10002);
  // At the last number the search starts from the first again.
  editor.files.nextautosavenumber = 32766;
  writebytes(dir / "32766.@SV", "taken\n");
  FileBlock& third = addfile(editor, current, {"third"}, dir / "c.txt");
  ASSERT_EQ(autosave(third), 0);
  EXPECT_EQ(third.autosavenumber, 10001);
}

// A directory that takes no copy (no permission, a full disk, a failed write): the copy goes
// to the state directory under a name made from the file's path, the next load says where,
// and SAVE removes it as it removes a copy beside the file.
TEST_F(Autosave, ACopyTheDirectoryCannotTakeGoesToTheStateDirectory) {
  FileBlock& file = addfile(editor, current, {"typed work"}, dir / "gone/a.txt");
  file.changessinceautosave = 7;
  EXPECT_EQ(autosave(file), 0);
  const std::string copy = stateautosavename(file);
  EXPECT_EQ(copy.rfind(dir / "state/ostrel/copies/a.txt.", 0), 0u) << copy;
  EXPECT_EQ(copy.substr(copy.size() - 4), ".@SV");
  EXPECT_EQ(readbytes(copy), "typed work\n");
  EXPECT_EQ(file.changessinceautosave, 0);
  EXPECT_EQ(postedtexts(editor),
            (std::vector<std::string>{"E:Error opening output file " + (dir / "gone/10001.@SV") +
                                          ": No such file or directory",
                                      "I:Autosaved as " + copy}));
  struct stat info {};
  ASSERT_EQ(::stat(copy.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0600u);

  editor.messages.queue.clear();
  std::filesystem::create_directory(dir / "gone");
  FileBlock& again = addfile(editor, current, {}, dir / "gone/a.txt");
  Message message;
  loadwholefile(again, message);
  EXPECT_EQ(postedtexts(editor), (std::vector<std::string>{"E:An autosave copy of " + (dir / "gone/a.txt") +
                                                           " is kept in " + copy}));
  removeautosave(file);
  EXPECT_FALSE(std::filesystem::exists(copy));
}

// Typed lines taken back count as alterations, and the interval writes the copy.
TEST(TakeBack, ReachingTheAutosaveIntervalWritesTheCopy) {
  ScratchDir scratch;
  const std::string dir = scratch.path();
  testing::ScreenFixture f({"aaa", "bbb", "ccc"});
  f.file().name = dir + "/a.txt";
  f.file().autosaveinterval = 2;
  f.draw();
  f.type(12, 6, "x");
  f.type(13, 6, "y");
  Message message;
  EXPECT_EQ(takeback(f.screen(), 1, 4, message, &countalteration), 0);
  EXPECT_EQ(f.file().changessinceautosave, 0);
  EXPECT_EQ(f.file().changessincesave, 2);
  EXPECT_EQ(readbytes(dir + "/10001.@SV"), "xaa\nybb\nccc\n");
}

}  // namespace
}  // namespace ostrel
