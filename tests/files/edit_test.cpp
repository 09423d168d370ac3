// EDIT, CANCEL and the start-up load: files come into the ring through the loader and leave
// it only when nothing unsaved is lost.
#include "files/editcommand.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "diskfixture.h"
#include "files/startupload.h"
#include "core/editor.h"
#include "files/cancelcommand.h"
#include "store/filering.h"
#include "store/linestore.h"
#include "testfiles.h"
#include "testmessages.h"
#include "screen/logicalscreen.h"

namespace ostrel {
namespace {

using testing::ScratchDir;
using testing::postedtexts;
using testing::addfile;
using testing::linesof;
using testing::writebytes;

// Follows nextfile from the head until it is null, so the names come in ring order and an empty
// ring gives an empty list.
std::vector<std::string> ringnames(const Editor& editor) {
  std::vector<std::string> names;
  for (const FileBlock* f = editor.ringhead.get(); f != nullptr; f = f->nextfile.get()) names.push_back(f->name);
  return names;
}

// Each test starts with an empty ring, no screens and no current file.
class EditCommand : public ::testing::Test {
 protected:
  // A screen showing the file.
  LogicalScreen& show(FileBlock& file) {
    // Each call adds another screen, even for a file that is already shown. Screens are held by
    // pointer, so the references returned stay good when the vector grows.
    editor.screens.push_back(std::make_unique<LogicalScreen>());
    LogicalScreen& screen = *editor.screens.back();
    attachscreen(screen, file);
    loadfileview(file, screen);
    return screen;
  }
  int run(const std::string& text) {
    // The message is shared by the whole test, so text left from an earlier command must not pass
    // for this one's. The text holds operands only, hence position 0.
    message.clear();
    int position = 0;
    return editcommand(editor, text, position, current, message);
  }
  // Declared before the editor and so destroyed after it: the directory is still there while the
  // editor goes away.
  ScratchDir dir;
  Editor editor;
  FileBlock* current = nullptr;
  Message message;
};

TEST_F(EditCommand, LoadsANewFileAndShowsItOnTheCurrentScreen) {
  FileBlock& first = addfile(editor, current, {"a1", "a2"}, dir / "a.txt");
  LogicalScreen& screen = show(first);
  screen.view.currentline = testing::lineat(first, 2);
  screen.commandtext = "pending";
  // Keys 0 and 40 clash with defaults of a new file and key 11 does not, so only key 11 may be
  // carried over.
  first.keydefinitions[0] = "CURSOR HOME";
  first.keydefinitions[11] = "SOS TABF";
  first.keydefinitions[40] = "PGUP COMMAND";
  writebytes(dir / "b.txt", "b1\r\nb2\r\n");

  // The leading blank is skipped, and the word after the name is ignored without an error.
  EXPECT_EQ(run(" " + (dir / "b.txt") + " extra"), 0);
  ASSERT_NE(current, &first);
  FileBlock& second = *current;
  EXPECT_EQ(ringnames(editor), (std::vector<std::string>{dir / "a.txt", dir / "b.txt"}));
  EXPECT_EQ(linesof(second), (std::vector<std::string>{"b1", "b2"}));
  EXPECT_EQ(second.lineend, LineEnd::CRLF);
  EXPECT_EQ(second.currentline, second.topoffile);
  EXPECT_TRUE(second.newlyloaded);
  EXPECT_FALSE(second.readonly);
  // The screen moved over, keeping the first file's view in the first file.
  EXPECT_EQ(screen.file, &second);
  EXPECT_EQ(second.screenchain, &screen);
  // Its only screen went to the second file, so the chain is empty.
  EXPECT_EQ(first.screenchain, nullptr);
  EXPECT_EQ(first.currentline, testing::lineat(first, 2));
  EXPECT_EQ(screen.view.currentline, second.topoffile);
  EXPECT_EQ(screen.commandtext, "");
  EXPECT_TRUE(screen.fullredraw);
  // PF keys the new file lacks come from the file that was current; its own
  // defaults stay, and so does its PgUp.
  EXPECT_EQ(second.keydefinitions[0], std::optional<std::string>("Help"));
  EXPECT_EQ(second.keydefinitions[11], std::optional<std::string>("SOS TABF"));
  EXPECT_EQ(second.keydefinitions[40], std::optional<std::string>("Backward half"));
  EXPECT_TRUE(editor.messages.queue.empty());
  EXPECT_EQ(checkfile(second), "");
}

TEST_F(EditCommand, ANameInTheRingSwitchesToItAndAnEqualsSignTakesTheDirectory) {
  FileBlock& first = addfile(editor, current, {"a"}, dir / "a.txt");
  FileBlock& second = addfile(editor, current, {"b"}, dir / "b.txt");
  // addfile() leaves the file it added as the current one, so the first is made current again.
  current = &first;
  LogicalScreen& screen = show(first);
  show(second);  // shown on another screen too: EDIT still switches to it
  // The equals sign stands for the directory of the current file: from dir/a.txt, "=b.txt" means
  // dir/b.txt. The count stays at 2 because the file is found in the ring and not loaded again.
  EXPECT_EQ(run("=b.txt"), 0);
  EXPECT_EQ(current, &second);
  EXPECT_EQ(screen.file, &second);
  EXPECT_EQ(filecount(editor), 2);
  // Another letter case is another file.
  writebytes(dir / "B.txt", "upper\n");
  EXPECT_EQ(run("=B.txt"), 0);
  EXPECT_EQ(filecount(editor), 3);
}

TEST_F(EditCommand, AFileInTheRingThatChangedOnDiskSaysSo) {
  writebytes(dir / "a.txt", "a\n");
  writebytes(dir / "b.txt", "b\n");
  // Made empty and then loaded from disk, so that the block knows the state of the file it was
  // read from.
  FileBlock& first = addfile(editor, current, {}, dir / "a.txt");
  loadwholefile(first, message);
  show(first);
  ASSERT_EQ(run(dir / "b.txt"), 0);
  ASSERT_EQ(run(dir / "a.txt"), 0);
  // Going away and coming back with the file untouched posts nothing; this is the control for the
  // change below.
  EXPECT_EQ(postedtexts(editor), std::vector<std::string>{});
  ASSERT_EQ(run(dir / "b.txt"), 0);
  // The new text is longer than the old, so the file differs in size as well as in time.
  writebytes(dir / "a.txt", "changed by another program\n");
  // The notice does not stop the switch: the result is still 0 and the file becomes current.
  ASSERT_EQ(run(dir / "a.txt"), 0);
  EXPECT_EQ(current, &first);
  EXPECT_EQ(postedtexts(editor),
            std::vector<std::string>{"E:File changed on disk since it was read: " + (dir / "a.txt")});
}

TEST_F(EditCommand, WithoutANameTheNextUnshownFileIsChosen) {
  FileBlock& a = addfile(editor, current, {"a"}, "a");
  FileBlock& b = addfile(editor, current, {"b"}, "b");
  FileBlock& c = addfile(editor, current, {"c"}, "c");
  current = &a;
  show(a);
  show(b);
  // b comes next after a but is on a screen already, so it is passed over for c.
  EXPECT_EQ(run(""), 0);
  EXPECT_EQ(current, &c);
  // Every other file shown: the file after the current one.
  show(a);
  // The first screen moved from a to c, so a was shown anew and now no file is hidden. The choice
  // falls back to the file after c, which wraps round to a.
  EXPECT_EQ(run(""), 0);
  EXPECT_EQ(current, &a);
  EXPECT_EQ(a.screenchain->file, &a);
  // One file alone stays current.
  Editor single;
  // A second editor, as the first already has three files in its ring.
  FileBlock* only = nullptr;
  FileBlock& one = addfile(single, only, {"x"}, "x");
  int position = 0;
  EXPECT_EQ(editcommand(single, "", position, only, message), 0);
  EXPECT_EQ(only, &one);
}

TEST_F(EditCommand, NewUnreadablePartialAndInvalidNames) {
  addfile(editor, current, {"a"}, dir / "a.txt");
  // A name with no file behind it still gets a block in the ring. The result is 0 and the file
  // stays writable, so that it can be saved later.
  EXPECT_EQ(run(dir / "new.txt"), 0);
  EXPECT_EQ(current->size(), 0);
  EXPECT_FALSE(current->readonly);
  EXPECT_EQ(current->lineend, LineEnd::LF);
  EXPECT_EQ(postedtexts(editor), (std::vector<std::string>{"E:New file"}));

  // A directory exists: it is no new file, and nothing may be saved over it.
  editor.messages.queue.clear();
  std::filesystem::create_directory(dir / "sub");
  EXPECT_EQ(run(dir / "sub"), 0);
  EXPECT_TRUE(current->readonly);
  EXPECT_EQ(postedtexts(editor),
            (std::vector<std::string>{"E:Error opening input file " + (dir / "sub") + ": Is a directory"}));

  editor.messages.queue.clear();
  const int files = filecount(editor);
  // A bad name is refused before anything enters the ring, and its message is returned to the
  // caller instead of being posted. The escape ends before the n, which is no hexadecimal digit,
  // so the name contains the single byte 1.
  EXPECT_EQ(run("bad\x01name"), 20);
  EXPECT_EQ(message, "Invalid character \"\x01\" in filename");
  EXPECT_EQ(filecount(editor), files);
  EXPECT_TRUE(editor.messages.queue.empty());
}

TEST_F(EditCommand, AReadErrorMakesTheFileReadOnlyAndGivesItsResult) {
  addfile(editor, current, {"a"}, dir / "a.txt");
  // A pipe with no writer would hold up an ordinary blocking open, so the command has to recognise
  // it and give 202. The block stays in the ring all the same, read-only and current.
  const std::string fifo = dir / "pipe";
  ::mkfifo(fifo.c_str(), 0600);
  editor.settings.implicitmacro = false;
  EXPECT_EQ(run(fifo), 202);
  EXPECT_EQ(message, "Filename is a device driver: " + fifo);
  EXPECT_TRUE(current->readonly);
  EXPECT_EQ(current->name, fifo);
  // With the profile run, the message is posted before the profile and not returned again.
  editor.settings.implicitmacro = true;
  // A second pipe is needed: the first name is in the ring by now, and EDIT would merely switch to
  // it.
  const std::string other = dir / "pipe2";
  ::mkfifo(other.c_str(), 0600);
  EXPECT_EQ(run(other), 202);
  EXPECT_TRUE(message.empty());
  EXPECT_EQ(postedtexts(editor), (std::vector<std::string>{"E:Filename is a device driver: " + other}));
}

TEST_F(EditCommand, CancelLeavesOnlyWhenNothingIsChanged) {
  addfile(editor, current, {"a"}, "first.txt");
  FileBlock& second = addfile(editor, current, {"b"}, "second.txt");
  second.countchange();
  int position = 0;
  // One changed file holds back the whole command: first.txt is unchanged, yet it stays in the
  // ring too.
  EXPECT_EQ(cancelcommand(editor, "", position, current, message), 12);
  EXPECT_EQ(message, "File second.txt has been changed. Cannot CANCEL");
  EXPECT_EQ(filecount(editor), 2);
  EXPECT_EQ(current, &second);

  // With the count at zero nothing is unsaved, so CANCEL empties the ring and leaves no current
  // file.
  second.changessincesave = 0;
  message.clear();
  EXPECT_EQ(cancelcommand(editor, "", position, current, message), 0);
  EXPECT_EQ(filecount(editor), 0);
  EXPECT_EQ(current, nullptr);
}

// No screen exists here: the start-up load has to work with an empty ring and a null current file,
// and sets the latter itself.
class StartupLoad : public ::testing::Test {
 protected:
  ScratchDir dir;
  Editor editor;
  FileBlock* current = nullptr;
};

TEST_F(StartupLoad, LoadsTheNamedFileIntoTheFirstBlock) {
  // Lone carriage returns end the lines. The last one closes "two" and does not start an empty
  // third line.
  writebytes(dir / "a.txt", "one\rtwo\r");
  std::string shown;
  EXPECT_EQ(loadstartfile(editor, current, dir / "a.txt", [&](const std::string& name) { shown = name; }), 0);
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(shown, dir / "a.txt");
  EXPECT_EQ(current->name, dir / "a.txt");
  EXPECT_EQ(linesof(*current), (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(current->lineend, LineEnd::CR);
  EXPECT_EQ(current->currentline, current->topoffile);
  EXPECT_TRUE(editor.messages.queue.empty());
}

TEST_F(StartupLoad, ANewFileSaysSoOrGivesTheOpenFailureWithNoNew) {
  EXPECT_EQ(loadstartfile(editor, current, dir / "new.txt"), 0);
  EXPECT_EQ(postedtexts(editor),
            (std::vector<std::string>{"E:New file", "I:Type INPUT on the command line to add lines"}));
  EXPECT_FALSE(current->readonly);

  // A fresh editor, so that the name is not already in the ring and the queue holds only this
  // load's messages. With the option off, the plain open failure replaces both notices, and the
  // result is still 0.
  Editor quiet;
  quiet.options.newfilemessage = false;
  FileBlock* at = nullptr;
  EXPECT_EQ(loadstartfile(quiet, at, dir / "new.txt"), 0);
  EXPECT_EQ(postedtexts(quiet),
            (std::vector<std::string>{"E:Error opening input file " + (dir / "new.txt") + ": No such file or directory"}));
}

TEST_F(StartupLoad, AFileThatCannotBeReadIsNoNewFile) {
  const std::string path = dir / "private.txt";
  writebytes(path, "secret\n");
  ::chmod(path.c_str(), 0200);
  ::chmod(dir.path().c_str(), 0755);
  // May run in a forked child, where a failed expectation would not reach the parent. It therefore
  // reports by number: 1 for the result code, 2 for the messages, 3 for the state of the block.
  const auto attempt = [&] {
    Editor user;
    FileBlock* at = nullptr;
    if (loadstartfile(user, at, path) != 0) return 1;
    if (postedtexts(user) != std::vector<std::string>{"E:Error opening input file " + path + ": Permission denied"})
      return 2;
    return at->readonly && at->size() == 0 ? 0 : 3;
  };
  // Root can read the file whatever its mode, so under root the attempt runs as nobody. A result
  // of 90 would mean that the change of user failed, not the load.
  EXPECT_EQ(testing::isroot() ? testing::asnobody(attempt) : attempt(), 0);
}

}  // namespace
}  // namespace ostrel
