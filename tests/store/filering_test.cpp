/*
 * Checks the ring of open files together with the screens that show them. The files form a chain
 * from editor.ringhead that ends in null, and nextfile() closes the ring by going from the last
 * file back to the head. Each file also heads a chain of its screens, the latest attached first,
 * and each screen points back to its file, so attaching a screen or removing a file has to keep
 * both sides in step. checkfile returns an empty string when it finds nothing wrong.
 */
#include "store/filering.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/editor.h"
#include "store/linestore.h"
#include "testfiles.h"
#include "store/screenlink.h"
#include "store/linenumbers.h"

namespace ostrel {
namespace {

using testing::addfile;

std::vector<std::string> ringnames(const Editor& editor) {
  std::vector<std::string> names;
  // Follows the member pointers, which end in null; the function nextfile() goes round the ring
  // and would never stop this loop.
  for (const FileBlock* f = editor.ringhead.get(); f != nullptr; f = f->nextfile.get()) names.push_back(f->name);
  return names;
}

TEST(FileRing, NewFileBlockHasEveryValueAtCreation) {
  Editor editor;
  FileBlock* current = nullptr;
  ASSERT_EQ(newfileblock(editor, current), 0);
  const FileBlock& f = *current;
  EXPECT_EQ(linenumber(f, f.topoffile), 0);
  // The two sentinels are numbered like lines, the end one above the last line, so an empty file
  // has 0 and 1.
  EXPECT_EQ(linenumber(f, f.endoffile), 1);
  EXPECT_EQ(f.topoffile->text(), " ");
  EXPECT_EQ(f.currentline, f.topoffile);
  EXPECT_EQ(f.trunc, 511);
  EXPECT_EQ(f.zoneleft, 1);
  EXPECT_EQ(f.zoneright, 511);
  EXPECT_EQ(f.autosaveinterval, 32767);
  EXPECT_EQ(f.dspf, 1);
  // The three offsets put the tab line, the scale and the current line on rows directly below each
  // other: 9, 10 and 11 if the middle is row 12.
  EXPECT_EQ(f.scale, (RowSetting{RowKind::Middle, -2}));
  EXPECT_EQ(f.tabline, (RowSetting{RowKind::Middle, -3}));
  EXPECT_EQ(f.curline, (RowSetting{RowKind::Middle, -1}));
  EXPECT_EQ(f.tabcount, 8);
  EXPECT_EQ(f.tabstops[7], 70);
  EXPECT_TRUE(f.casemixed && !f.caseignore && f.image && f.number && f.prefix);
  EXPECT_FALSE(f.hex || f.stream || f.wrap || f.readonly || f.prefixright);
  EXPECT_EQ(f.colours[kFileareaColour], 10);
  EXPECT_EQ(f.colours[kPendingColour], 14);
  EXPECT_NE(f.prefixstorage, nullptr);
  EXPECT_EQ(checkfile(f), "");
}

TEST(FileRing, MonochromeColoursAndTheBackgroundNibble) {
  Editor editor;
  editor.attributes.setfor(false);
  FileBlock* current = nullptr;
  newfileblock(editor, current);
  EXPECT_EQ(current->colours[kCmdlineColour], 7);
  EXPECT_EQ(current->colours[kScaleColour], 15);
  editor.attributes.setfor(true);
  editor.attributes.background = 0x10;
  // A file has its own copy of the colours, so changing editor.attributes does not reach it until
  // this call. The background 0x10 and the file area's colour 10, which is 0x0A, then combine to
  // 0x1A.
  setfilecolours(*current);
  EXPECT_EQ(current->colours[kFileareaColour], 0x1A);
}

TEST(FileRing, NewFilesStandAfterTheCurrentOne) {
  Editor editor;
  FileBlock* current = nullptr;
  addfile(editor, current, {}, "A");
  FileBlock* a = current;
  addfile(editor, current, {}, "B");
  // Adding B made it current; going back to A puts C between the two instead of at the end.
  current = a;
  addfile(editor, current, {}, "C");
  EXPECT_EQ(ringnames(editor), (std::vector<std::string>{"A", "C", "B"}));
  EXPECT_EQ(filecount(editor), 3);
  EXPECT_EQ(nextfile(editor, *findfile(editor, "B"))->name, "A") << "the ring is circular";
  EXPECT_EQ(findfile(editor, "c"), nullptr) << "names compare exactly";
}

TEST(FileRing, RemovalMakesThePredecessorOrTheNewHeadCurrent) {
  struct Case { std::string removed, becomes; };
  // B and C each have a predecessor, which becomes current. A is the head and has none, so the new
  // head B takes over.
  for (const Case& c : {Case{"B", "A"}, Case{"A", "B"}, Case{"C", "B"}}) {
    SCOPED_TRACE(c.removed);
    Editor editor;
    FileBlock* current = nullptr;
    addfile(editor, current, {"x"}, "A");
    addfile(editor, current, {"y"}, "B");
    addfile(editor, current, {"z"}, "C");
    FileBlock* after = unlinkfile(editor, findfile(editor, c.removed));
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->name, c.becomes);
    EXPECT_EQ(filecount(editor), 2);
    editor.emptytrash();
  }
}

TEST(FileRing, RemovingTheLastFileLeavesScreensWithoutAFile) {
  Editor editor;
  FileBlock* current = nullptr;
  addfile(editor, current, {"x"}, "A");
  std::vector<ScreenLink> screens(1);
  attachscreen(screens[0], *current);
  EXPECT_EQ(unlinkfile(editor, current), nullptr);
  // With no file left to move to, the pointer must be cleared, or it would still name the removed
  // file.
  EXPECT_EQ(screens[0].file, nullptr);
  EXPECT_EQ(filecount(editor), 0);
}

TEST(FileRing, ScreensOfARemovedFileGoToFilesNoScreenShows) {
  Editor editor;
  FileBlock* current = nullptr;
  addfile(editor, current, {"a"}, "A");
  addfile(editor, current, {"b"}, "B");
  addfile(editor, current, {"c"}, "C");
  addfile(editor, current, {"d"}, "D");
  FileBlock* b = findfile(editor, "B");
  // Sized at once, because the chains hold pointers to the elements and growing the vector could
  // move them.
  std::vector<ScreenLink> screens(3);
  attachscreen(screens[0], *b);
  attachscreen(screens[1], *b);
  attachscreen(screens[2], *findfile(editor, "C"));
  b->currentline = b->topoffile->next;
  FileBlock* after = unlinkfile(editor, b);
  EXPECT_EQ(after->name, "A");
  // Chain order was screen 1, screen 0; candidates start at A then move on.
  EXPECT_EQ(screens[1].file->name, "A");
  // The ring is now A, C, D. Screen 1 has just taken A and screen 2 shows C, so D is the first
  // file still free.
  EXPECT_EQ(screens[0].file->name, "D");
  // The view has to be loaded from D; a line pointer kept from B would lead into a file no longer
  // in the ring.
  EXPECT_EQ(screens[0].view.currentline, findfile(editor, "D")->currentline);
  EXPECT_TRUE(screens[0].fullredraw);
  for (const FileBlock* f = editor.ringhead.get(); f; f = f->nextfile.get()) EXPECT_EQ(checkfile(*f), "");
}

TEST(FileRing, WhenEveryFileIsShownTheScreenTakesTheFileBeforeTheCandidate) {
  Editor editor;
  FileBlock* current = nullptr;
  addfile(editor, current, {}, "A");
  addfile(editor, current, {}, "B");
  addfile(editor, current, {}, "C");
  std::vector<ScreenLink> screens(3);
  attachscreen(screens[0], *findfile(editor, "A"));
  attachscreen(screens[1], *findfile(editor, "C"));
  attachscreen(screens[2], *findfile(editor, "B"));
  unlinkfile(editor, findfile(editor, "B"));  // candidate A, shown; C shown; back to A
  // Without B the ring is A, C. The search comes back to A, where it began, and the file before A
  // is C, round the ring.
  EXPECT_EQ(screens[2].file->name, "C");
}

TEST(FileRing, MakefirstMovesTheScreenToTheFront) {
  Editor editor;
  FileBlock* current = nullptr;
  addfile(editor, current, {}, "A");
  ScreenLink one, two;
  attachscreen(one, *current);
  attachscreen(two, *current);
  EXPECT_EQ(current->screenchain, &two);
  makefirst(one);
  EXPECT_EQ(current->screenchain, &one);
  EXPECT_EQ(one.nextsamefile, &two);
  EXPECT_EQ(two.nextsamefile, nullptr);
  ScreenLink stray;
  stray.file = current;
  // This screen names the file but was never linked into its chain, so makefirst cannot find it
  // and ends the process with code 99. EXPECT_EXIT runs that apart from the test itself.
  EXPECT_EXIT(makefirst(stray), ::testing::ExitedWithCode(99), "Invalid file screen chain in makefirst");
  // The screens are destroyed before the editor, so they leave the file's chain while both still
  // exist.
  unlinkscreen(one);
  unlinkscreen(two);
}

TEST(FileRing, ViewStateTravelsBetweenFileAndScreen) {
  Editor editor;
  FileBlock* current = nullptr;
  FileBlock& file = addfile(editor, current, {"a", "b"});
  ScreenLink screen;
  screen.view.currentline = file.topoffile->next;
  screen.view.scaleon = true;
  // Neither this setting nor the one below is what a new file starts with, so finding them in the
  // file proves the copy.
  screen.view.scale = {RowKind::FromTop, 3};
  screen.view.curline = {RowKind::Absolute, 5};
  savefileview(screen, file);
  EXPECT_EQ(file.currentline, file.topoffile->next);
  EXPECT_TRUE(file.scaleon);
  EXPECT_EQ(file.curline, (RowSetting{RowKind::Absolute, 5}));
  ScreenLink other;
  loadfileview(file, other);
  EXPECT_EQ(other.view.scale, (RowSetting{RowKind::FromTop, 3}));
  EXPECT_EQ(other.view.currentline, file.currentline);
}

TEST(FileRing, ChangedFileStaysChangedWhenTheCountersWrap) {
  Editor editor;
  FileBlock* current = nullptr;
  FileBlock& file = addfile(editor, current, {});
  // 40000 steps go beyond 32767, where a signed 16-bit counter wraps. A count that comes round to
  // its old value must not make the file look unchanged.
  for (int i = 0; i < 40000; ++i) {
    file.countchange();
    ASSERT_TRUE(file.changed()) << i;
    ASSERT_GT(file.changessinceautosave, 0);
  }
}

}  // namespace
}  // namespace ostrel
