/*
 * Checks the path of a message from its posting to the place where the user sees it. posterror and
 * postinfo either queue a text, which showmessages later lays out on the bottom rows of the
 * display record, or in console mode send it straight to the port as a line. The list functions
 * fill the whole record page by page and hand a full page to the port. The fixture keeps the two
 * sides apart: row() reads the record, while port->rowtext, showcount and console tell what
 * reached the terminal. Keys have to be scripted before the call that waits for them.
 */
#include "devices/messages.h"
#include "screen/messages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "devices/keyboardport.h"
#include "devices/memorydisplay.h"
#include "devices/screenbuffer.h"
#include "screen/listdisplay.h"
#include "screen/ringtexts.h"
#include "core/editor.h"
#include "store/linerecord.h"
#include "testfiles.h"
#include "screen/logicalscreen.h"

namespace ostrel {
namespace {

// An editor on a memory display, with the editing screen up (messages queued).
class MessageLayer : public ::testing::Test {
 protected:
  void SetUp() override { usescreen(25, 80); }

  // Puts a new port and a new display record under the same editor. Tests call it again inside a
  // loop so that beeps and console start afresh for the next case; the keyboard script and the
  // message state are left as they were.
  void usescreen(int rows, int columns) {
    port = std::make_unique<MemoryDisplay>(rows, columns);
    // The editor holds a plain pointer to the port, so it must be set again whenever the port is
    // replaced.
    editor.devices.port = port.get();
    editor.devices.display = std::make_unique<DisplayRecord>();
    editor.devices.display->resize(rows, columns);
    editor.devices.keyboard = &keyboard;
    editor.devices.screengiven = false;
    editor.settings.consolemode = false;
    editor.settings.pause = false;
  }

  DisplayRecord& display() { return *editor.devices.display; }
  std::string row(int r) { return rtrimmed(getrow(display(), r, 0, display().columns)); }
  static std::string rtrimmed(std::string text) {
    // On an all-blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text
    // is erased and the row reads as "".
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }
  int alarms() const { return port->beeps; }
  // Adds a screen of which just the command row is set, which is enough to see which rows
  // showmessages passes over.
  void addscreen(int commandrow) {
    editor.screens.push_back(std::make_unique<LogicalScreen>());
    editor.screens.back()->commandrow = static_cast<int16_t>(commandrow);
  }
  void show(int& top, int& bottom) { showmessages(editor, top, bottom); }

  Editor editor;
  std::unique_ptr<MemoryDisplay> port;
  ScriptedKeyboard keyboard;
};

TEST_F(MessageLayer, MessagesOfOneCommandStandNewestAtTheBottom) {
  postinfo(editor, "first");
  posterror(editor, "second");
  postinfo(editor, "third");
  int top = 0, bottom = 0;
  show(top, bottom);
  // Three one-row messages ending on row 24 of a 25-row screen start on row 22.
  EXPECT_EQ(top, 22);
  EXPECT_EQ(bottom, 24);
  EXPECT_EQ(row(22), "first");
  EXPECT_EQ(row(23), "second");
  EXPECT_EQ(row(24), "third");
  EXPECT_EQ(display().at(23, 0).attribute, editor.attributes.error);
  EXPECT_EQ(display().at(24, 0).attribute, editor.attributes.message);
  EXPECT_EQ(display().at(24, 79).attribute, editor.attributes.message) << "the whole row is cleared";
  // Of the three messages one is an error, and only that one sounds the alarm.
  EXPECT_EQ(alarms(), 1);
  EXPECT_TRUE(editor.messages.queue.empty());

  show(top, bottom);
  // With the queue already emptied no row is taken, which is reported as a top of -1.
  EXPECT_EQ(top, -1);
  EXPECT_EQ(bottom, 0);
}

TEST_F(MessageLayer, ALongMessageIsCutIntoScreenWidePiecesEachWithTheAlarm) {
  // The expected pieces are listed from the top row down: 161 characters on 80 columns give 80, 80
  // and 1.
  struct Case { int columns; std::size_t length; std::vector<std::size_t> pieces; };
  const Case cases[] = {
      {80, 100, {80, 20}},
      {80, 80, {80}},
      {80, 161, {80, 80, 1}},
      {200, 300, {127, 127, 46}},   // a piece never holds more than 127 characters
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.length) + " on " + std::to_string(c.columns));
    usescreen(25, c.columns);
    std::string text;
    // The running alphabet makes pieces in the wrong order show up in the joined text, and as it
    // holds no blanks row() can't shorten a piece by trimming it.
    for (std::size_t i = 0; i < c.length; ++i) text.push_back(static_cast<char>('a' + i % 26));
    posterror(editor, text);
    ASSERT_EQ(editor.messages.queue.size(), c.pieces.size());
    int top = 0, bottom = 0;
    show(top, bottom);
    std::string joined;
    for (int r = top; r <= bottom; ++r) {
      EXPECT_EQ(row(r).size(), c.pieces[static_cast<std::size_t>(r - top)]);
      joined += row(r);
    }
    EXPECT_EQ(joined, text) << "the beginning above the end";
    EXPECT_EQ(alarms(), static_cast<int>(c.pieces.size()));
  }
}

TEST_F(MessageLayer, CommandRowsArePassedOverAndRowTwoIsTheHighest) {
  addscreen(24);   // a command line at the bottom
  addscreen(20);   // another screen's higher up
  addscreen(21);   // listed after the one it would push the row onto
  // Rows 2 to 23 without 20 and 21 leave 20 rows for the 30 messages, so m29 down to m10 are shown
  // and ten stay queued.
  for (int i = 0; i < 30; ++i) postinfo(editor, "m" + std::to_string(i));
  int top = 0, bottom = 0;
  show(top, bottom);
  EXPECT_EQ(top, 2);
  EXPECT_EQ(bottom, 24);
  EXPECT_EQ(row(24), "");
  EXPECT_EQ(row(23), "m29");
  EXPECT_EQ(row(22), "m28");
  EXPECT_EQ(row(21), "");
  EXPECT_EQ(row(20), "");
  EXPECT_EQ(row(19), "m27");
  EXPECT_EQ(row(2), "m10");
  EXPECT_EQ(row(1), "");
  ASSERT_EQ(editor.messages.queue.size(), 10u) << "the oldest wait for the next turn";

  // The first batch is wiped so that the rows read below can only come from the second show. There
  // m9 and m8 take rows 23 and 22, and m7 to m0 take rows 19 to 12.
  clearscreen(display(), 0);
  show(top, bottom);
  EXPECT_EQ(row(23), "m9");
  EXPECT_EQ(row(12), "m0");
  EXPECT_EQ(top, 12);
}

TEST_F(MessageLayer, MsgmodeOffDiscardsPostsButNotProgressOrLists) {
  editor.settings.msgmode = false;
  posterror(editor, "lost");
  postinfo(editor, "lost too");
  EXPECT_TRUE(editor.messages.queue.empty());
  // The same setting has to hold on the console path, where a post would be written at once and
  // not queued.
  editor.settings.consolemode = true;
  postinfo(editor, "lost in console mode");
  EXPECT_EQ(port->console, "");
  editor.settings.consolemode = false;

  progresstext(editor, " Flowing...");
  EXPECT_EQ(row(24), " Flowing...");
  EXPECT_EQ(port->showcount, 0) << "the progress text is shown with the next show";
  // One Enter for the pause at the end of the list; without it listend would find no key to read.
  keyboard.push({13, 28});
  listbegin(editor);
  listline(editor, "listed");
  listend(editor);
  EXPECT_EQ(port->rowtext(0).substr(0, 7), " listed");
}

TEST_F(MessageLayer, ConsoleModePrintsLinesAndPausesEveryScreenful) {
  struct Case { bool pause; int lines; int keys; bool prompted; };
  const Case cases[] = {{true, 21, 1, false}, {true, 22, 1, true}, {false, 30, 0, false},
                        {true, 44, 2, true}};
  const std::string prompt = "\n   Press Enter to continue   \n";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.lines) + (c.pause ? " lines, PAUSE ON" : " lines, PAUSE OFF"));
    usescreen(25, 80);
    editor.settings.consolemode = true;
    editor.settings.pause = c.pause;
    // The editor is shared by the cases, so the count of console lines must go back to its start,
    // or the first prompt of the next case would come too early.
    editor.messages = MessageState{};
    for (int k = 0; k < c.keys; ++k) keyboard.push({13, 28});
    std::string expected;
    for (int i = 1; i <= c.lines; ++i) {
      postinfo(editor, "line " + std::to_string(i));
      expected += "line " + std::to_string(i) + "\n";
      if (c.pause && i % 22 == 0) expected += prompt;
    }
    EXPECT_EQ(port->console, expected);
    EXPECT_TRUE(port->userowns) << "the screen was given to console output";
    // With 21 lines no prompt appears and the scripted Enter is left over. The loop below takes it
    // out, so that it can't answer a prompt of the next case.
    EXPECT_EQ(keyboard.exhausted(), c.prompted || c.keys == 0);
    while (!keyboard.exhausted()) keyboard.poll(0);
  }
}

TEST_F(MessageLayer, ConsoleErrorsSoundTheAlarmUnlessSoundIsOff) {
  editor.settings.consolemode = true;
  posterror(editor, "bad");
  EXPECT_EQ(port->console, "bad\n");
  EXPECT_EQ(alarms(), 1);
  editor.settings.sound = false;
  posterror(editor, "quiet");
  EXPECT_EQ(port->console, "bad\nquiet\n");
  EXPECT_EQ(alarms(), 1);

  // Leaving the console also clears the line count, so the next console output starts a new
  // screenful.
  resetconsole(editor);
  EXPECT_FALSE(port->userowns) << "the screen is taken back";
  EXPECT_EQ(editor.messages.consolelines, 0);
  EXPECT_FALSE(editor.messages.consoletaken);
}

TEST_F(MessageLayer, ProgressTextInConsoleModeIsAConsoleLine) {
  editor.settings.consolemode = true;
  // Progress text is not subject to msgmode in console mode either; it comes out with its blanks
  // kept and a line end added.
  editor.settings.msgmode = false;
  progresstext(editor, "   Sorting...   ");
  EXPECT_EQ(port->console, "   Sorting...   \n");
}

TEST_F(MessageLayer, TheListDisplayPausesBetweenPages) {
  // One Enter is for the pause when the first page is full, the other for the pause in listend.
  keyboard.push({13, 28});
  keyboard.push({13, 28});
  listbegin(editor);
  // A cell no text has reached yet shows that listbegin clears the whole display in the list's own
  // colour.
  EXPECT_EQ(display().at(5, 5).attribute, editor.attributes.listscreen);
  // List text starts after one blank, so a row of 80 takes 79 of the 85 characters and the next
  // row the other 6.
  listline(editor, std::string(85, 'x'));      // two rows
  listline(editor, "");                        // an empty line still takes a row
  for (int i = 0; i < 21; ++i) listline(editor, "line" + std::to_string(i));
  // The rows used are 2 + 1 + 21 = 24, numbered 0 to 23. Row 24 is kept for the prompt, so the
  // page is full but is not shown until another line comes.
  EXPECT_EQ(editor.messages.listrow, 24);
  EXPECT_EQ(port->showcount, 0);
  listline(editor, "next page");
  ASSERT_EQ(port->showcount, 1);
  EXPECT_EQ(port->rowtext(24).substr(7, 29), "   Press Enter to continue   ");
  // The port still holds the page as it was shown, while the record, read through row() below, has
  // already been cleared for the next one.
  EXPECT_EQ(port->rowtext(0), " " + std::string(79, 'x'));
  EXPECT_EQ(port->rowtext(1).substr(0, 7), " xxxxxx");
  EXPECT_EQ(port->rowtext(1)[7], ' ');
  EXPECT_EQ(port->rowtext(23).substr(0, 8), " line20 ");
  EXPECT_EQ(row(0), " next page");
  EXPECT_EQ(editor.messages.listrow, 1);
  listend(editor);
  EXPECT_EQ(port->showcount, 2);
  EXPECT_TRUE(keyboard.exhausted());
}

// No key is scripted here, since an empty list neither shows a page nor waits.
TEST_F(MessageLayer, AnEmptyListEndsWithoutAPause) {
  listbegin(editor);
  listend(editor);
  EXPECT_EQ(port->showcount, 0);
}

TEST_F(MessageLayer, QueryRingAnswersWithMessagesOrTheList) {
  FileBlock* current = nullptr;
  std::vector<std::string> lines(120, "x");
  FileBlock& a = testing::addfile(editor, current, lines, "A.TXT");
  a.currentline = testing::lineat(a, 7);
  EXPECT_EQ(filecounttext(editor), "1 file in memory");
  // The name is padded to 26 columns, here 5 characters and 21 blanks, so that the details of
  // several files line up.
  EXPECT_EQ(ringline(a), "A.TXT" + std::string(21, ' ') + "Trunc=511 Size=120 Line=7");

  FileBlock& b = testing::addfile(editor, current, {"y"}, "b.txt");
  EXPECT_EQ(filecounttext(editor), "2 files in memory");
  // The answer starts with the count and then goes round the ring from the file passed in: b.txt
  // first, then A.TXT.
  queryring(editor, b);
  ASSERT_EQ(editor.messages.queue.size(), 3u);
  EXPECT_EQ(editor.messages.queue[0].text, "2 files in memory");
  EXPECT_EQ(editor.messages.queue[1].text, "b.txt" + std::string(21, ' ') + "Trunc=511 Size=1 Line=0");
  EXPECT_EQ(editor.messages.queue[2].text, ringline(a)) << "after the last file comes the head";
  EXPECT_FALSE(editor.messages.queue[0].error);
  editor.messages.queue.clear();

  // A third file makes the answer four lines long, and it now goes to the list display with its
  // closing pause. The name of 30 characters overruns its 26 columns, so "Trunc" follows it
  // without a blank.
  testing::addfile(editor, current, {}, std::string(30, 'n'));
  keyboard.push({13, 28});
  queryring(editor, b);
  EXPECT_TRUE(editor.messages.queue.empty());
  ASSERT_EQ(port->showcount, 1);
  EXPECT_EQ(port->rowtext(0).substr(0, 18), " 3 files in memory");
  EXPECT_EQ(port->rowtext(1).substr(0, 6), " b.txt");
  EXPECT_EQ(port->rowtext(2).substr(0, 32), " " + std::string(30, 'n') + "T");
  EXPECT_EQ(port->rowtext(3).substr(0, 6), " A.TXT");
  EXPECT_EQ(port->rowtext(24).substr(7, 29), "   Press Enter to continue   ");
  EXPECT_TRUE(keyboard.exhausted());
}

// This test does without the fixture because the editor must have neither port nor display: a post
// then goes to standard output until queuedmessages switches over to the queue.
TEST(MessageLayerWithoutDisplay, StartUpPrintsToStandardOutputThenQueues) {
  Editor editor;
  consolemessages(editor);
  ::testing::internal::CaptureStdout();
  posterror(editor, "Profile name not supplied");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Profile name not supplied\n");
  EXPECT_TRUE(editor.messages.queue.empty());

  queuedmessages(editor);
  EXPECT_FALSE(editor.settings.pause);
  EXPECT_FALSE(editor.settings.msgimmediate);
  posterror(editor, "Extra parameter 'X' ignored");
  ASSERT_EQ(editor.messages.queue.size(), 1u);
  EXPECT_TRUE(editor.messages.queue[0].error);
}

}  // namespace
}  // namespace ostrel
