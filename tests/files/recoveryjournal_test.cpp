// The recovery journal on disk: what a session's turns leave is recovered by the next one,
// turn by turn, whatever cut or damage its tail has; a file changed on disk since gets its
// recovered text in a new file of the ring.
#include "files/recoveryjournal.h"

#include <sys/stat.h>
#include <sys/xattr.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/editor.h"
#include "diskfixture.h"
#include "files/autosave.h"
#include "files/journaloffer.h"
#include "files/startupload.h"
#include "store/fileblock.h"
#include "store/filering.h"
#include "store/journal.h"
#include "store/linenumbers.h"
#include "store/linestore.h"
#include "store/turnlog.h"
#include "testmessages.h"

namespace ostrel {
namespace {

using testing::ScratchDir;
using testing::postedtexts;
using testing::readbytes;
using testing::writebytes;

// The top and end records are not lines, so the walk begins after the one and stops at the other.
// Each line gets a plain newline whatever line end the file has, so the result compares directly
// with kTexts.
std::string textof(const FileBlock& file) {
  std::string text;
  for (const LineRecord* line = file.topoffile->next; line != file.endoffile; line = line->next) {
    text += line->text();
    text += '\n';
  }
  return text;
}

// One session of the editor on a file of the scratch directory, journalling into it.
struct Session {
  // Two sessions given the same directory share its recover directory, which is how a later one
  // finds the journal an earlier one left. The name is set before the load, which takes it from
  // the block.
  explicit Session(const ScratchDir& dir, const std::string& name = "a.txt") {
    editor.files.recoverdir = dir / "state/recover";
    newfileblock(editor, current);
    current->name = dir / name;
    Message message;
    loadwholefile(*current, message);
  }
  FileBlock& file() { return *current; }
  // A turn of the editing loop: the change, its undo step closed, its record written.
  void turn(const std::function<void(FileBlock&)>& change) {
    // The change must run between beginturn and endturn to become one undo step, and the journal
    // is written last, so that one call here makes one step of undo and one turn in the journal.
    beginturn(editor);
    change(*current);
    endturn(editor);
    current->countchange();
    writejournal(*current);
  }
  Editor editor;
  FileBlock* current = nullptr;
};

// The results are not checked here: a replacement that failed shows up when the text is compared
// with kTexts.
void replace(FileBlock& file, int32_t number, std::string text) {
  LineRecord* line = linenumbered(file, number);
  Message message;
  replaceline(file, text, line, message);
}
void insertafter(FileBlock& file, int32_t number, std::string text) { addline(file, linenumbered(file, number), text); }
void remove(FileBlock& file, int32_t first, int32_t count) {
  deletelines(file, linenumbered(file, first), linenumbered(file, first + count));
}

// The turns of the tests, and the text after each.
const std::vector<std::function<void(FileBlock&)>> kTurns = {
    [](FileBlock& f) { replace(f, 2, "TWO"); },
    [](FileBlock& f) {
      insertafter(f, 3, "three and a half");
      insertafter(f, 4, "three and three quarters");
    },
    [](FileBlock& f) { remove(f, 1, 2); },
    [](FileBlock& f) {
      // Replacing lines leaves their number alone, so the loop may ask for the size each time.
      for (int32_t n = 1; n <= f.size(); ++n) replace(f, n, "every " + std::to_string(n));
    },
};
// Entry i is the text after the first i turns, so there is one more entry than there are turns.
// Entry 0 is the file on disk, and undoing turn i, counted from 0, gives entry i again.
const std::vector<std::string> kTexts = {
    "one\ntwo\nthree\nfour\n",
    "one\nTWO\nthree\nfour\n",
    "one\nTWO\nthree\nthree and a half\nthree and three quarters\nfour\n",
    "three\nthree and a half\nthree and three quarters\nfour\n",
    "every 1\nevery 2\nevery 3\nevery 4\n",
};

// Runs the turns, then leaves the journal as a killed session would; gives its path.
std::string killedsession(const ScratchDir& dir, std::size_t turns = kTurns.size()) {
  auto session = std::make_unique<Session>(dir);
  for (std::size_t i = 0; i < turns; ++i) session->turn(kTurns[i]);
  EXPECT_EQ(textof(session->file()), kTexts[turns]);
  // The path is copied out first, because the turn log that holds it is gone after the reset. The
  // reset also comes before the session itself is destroyed, so the journal stays on disk for the
  // next session.
  const std::string path = session->file().turnlog->path;
  // The session ends without dropping its journal: its descriptor and lock go.
  session->file().turnlog.reset();
  return path;
}

// The test framework makes a new fixture for each test, so a journal left by one test is not met
// by another.
class RecoveryJournal : public ::testing::Test {
 protected:
  void SetUp() override { writebytes(dir / "a.txt", kTexts[0]); }
  ScratchDir dir;
};

TEST_F(RecoveryJournal, IsKeptPrivatelyUnderANameThatSaysWhoseItIs) {
  const std::string journal = killedsession(dir);
  struct stat info {};
  ASSERT_EQ(::stat((dir / "state/recover").c_str(), &info), 0);
  // The mask takes the file type bits out of the mode, leaving the permissions alone to compare.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat(journal.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  // rfind with position 0 can match only at the start, so this checks a prefix. What follows the
  // last dot is left open.
  EXPECT_EQ(journal.rfind(dir / "state/recover/a.txt.", 0), 0u) << journal;
  EXPECT_EQ(readbytes(dir / "a.txt"), kTexts[0]);  // nothing of it went to the file
}

TEST_F(RecoveryJournal, RecoversEveryTurnAsAStepOfUndo) {
  killedsession(dir);
  Session next(dir);
  next.editor.files.recoveranswer = 'R';
  FileBlock* shown = offerjournal(next.editor, next.file());
  ASSERT_EQ(shown, &next.file());
  EXPECT_EQ(textof(next.file()), kTexts.back());
  EXPECT_GT(next.file().changessincesave, 0);
  EXPECT_EQ(readbytes(dir / "a.txt"), kTexts[0]);
  // Undo runs from the last turn back. With four turns the first step must give kTexts[3] and the
  // fourth kTexts[0], which is the file as it is on disk.
  for (std::size_t turn = kTurns.size(); turn-- > 0;) {
    std::string label;
    std::size_t lines = 0;
    ASSERT_EQ(undostep(next.file(), 1, label, lines), 0);
    EXPECT_EQ(textof(next.file()), kTexts[turn]);
  }
  // The old journal went; the recovered turns are in this session's own.
  EXPECT_EQ(findjournals(next.editor, {}).size(), 0u);
  ASSERT_TRUE(next.file().turnlog);
  // Replayed turns are journalled one by one, not as a single change, so a session killed right
  // after a recovery would leave four turns again.
  EXPECT_EQ(next.file().turnlog->turns, kTurns.size());
}

TEST_F(RecoveryJournal, ACutOrDamagedTailEndsTheReplayAtTheLastWholeTurn) {
  const std::string journal = killedsession(dir);
  const std::string bytes = readbytes(journal);
  // Every cut of the journal, and a byte changed at every place: the text recovered is
  // always that after some whole turn, and never after a turn past a damaged one.
  std::vector<std::string> cases;
  // The first case is an empty journal; the later ones grow by three bytes, so the cuts fall in
  // the head as well as inside the turns.
  for (std::size_t size = 0; size < bytes.size(); size += 3) cases.push_back(bytes.substr(0, size));
  for (std::size_t at = 0; at < bytes.size(); at += 5) {
    std::string damaged = bytes;
    // An exclusive or with a value other than zero changes the byte whatever it was, so no case is
    // the whole journal by accident.
    damaged[at] = static_cast<char>(damaged[at] ^ 0x5a);
    cases.push_back(damaged);
  }
  for (const std::string& planted : cases) {
    // The round before deleted the journal, so it is made anew here and then given the mode a
    // journal has.
    writebytes(journal, planted);
    ::chmod(journal.c_str(), 0600);
    Session next(dir);
    next.editor.files.recoveranswer = 'R';
    offerjournal(next.editor, next.file());
    const std::string text = textof(next.file());
    bool after = false;
    // kTexts[0] is among the texts allowed: it is the right one when the damage leaves no whole
    // turn to replay.
    for (const std::string& expected : kTexts) after = after || text == expected;
    EXPECT_TRUE(after) << "a journal of " << planted.size() << " bytes gave:\n" << text;
    EXPECT_EQ(readbytes(dir / "a.txt"), kTexts[0]);
    // A round that recovered turns has a journal of its own. Both that one and the planted one
    // must go, or the next round would find more than the case it plants.
    dropjournal(next.file());
    ::unlink(journal.c_str());
  }
}

TEST_F(RecoveryJournal, SaysHowManyTurnsCameBackAndThatTheRestWasNotUsed) {
  const std::string journal = killedsession(dir);
  std::string bytes = readbytes(journal);
  // Three bytes less spoil the last turn only, so of four turns three come back and the text is
  // kTexts[3].
  bytes.resize(bytes.size() - 3);  // the last turn cut
  writebytes(journal, bytes);
  Session next(dir);
  next.editor.files.recoveranswer = 'R';
  offerjournal(next.editor, next.file());
  EXPECT_EQ(textof(next.file()), kTexts[kTurns.size() - 1]);
  EXPECT_EQ(postedtexts(next.editor).back(),
            "E:Recovered 3 turns of unsaved changes; the rest of the journal is cut short and was not used");
}

TEST_F(RecoveryJournal, OneOfAnotherVersionIsNotUsed) {
  const std::string journal = killedsession(dir);
  std::string bytes = readbytes(journal);
  // The place is counted from the start of the journal's first line, so a change to the wording
  // before the version number moves it. The turns behind it are untouched, yet none of them may be
  // used.
  bytes[24] = '9';  // "... JOURNAL 9"
  writebytes(journal, bytes);
  Session next(dir);
  next.editor.files.recoveranswer = 'R';
  offerjournal(next.editor, next.file());
  EXPECT_EQ(textof(next.file()), kTexts[0]);
  EXPECT_EQ(postedtexts(next.editor).back(), "E:The journal " + journal + " is of another version: it is not used");
  EXPECT_EQ(readbytes(journal), bytes);  // kept as it is
}

TEST_F(RecoveryJournal, AFileChangedOnDiskGetsItsRecoveredTextInANewFile) {
  killedsession(dir, 1);
  // The file is rewritten after the session has ended, so the journal belongs to a text that is no
  // longer there.
  writebytes(dir / "a.txt", "changed\nby another program\n");
  Session next(dir);
  next.editor.files.recoveranswer = 'R';
  FileBlock* shown = offerjournal(next.editor, next.file());
  // The recovered text goes to a second block, and the opened one must stay unchanged with no
  // unsaved changes counted, so that saving it cannot bring the old turn over the other program's
  // text.
  ASSERT_NE(shown, &next.file());
  EXPECT_EQ(shown->name, dir / "a.txt.recovered");
  EXPECT_EQ(textof(next.file()), "changed\nby another program\n");
  EXPECT_EQ(next.file().changessincesave, 0);
  // Replayed onto the text there is now: its second line is the one the turn replaced.
  EXPECT_EQ(textof(*shown), "changed\nTWO\n");
  EXPECT_GT(shown->changessincesave, 0);
  EXPECT_EQ(readbytes(dir / "a.txt"), "changed\nby another program\n");
}

TEST_F(RecoveryJournal, KeepDiscardAndNobodyToAsk) {
  // left is the number of journals still found after the offer. Only discarding removes the
  // journal; with nobody to ask, it stays for a later session, and answer is not used.
  struct Case {
    char answer;
    bool asker;
    std::size_t left;
  };
  for (const Case& c : {Case{'K', true, 1}, Case{'D', true, 0}, Case{0, false, 1}}) {
    killedsession(dir, 2);
    Session next(dir);
    if (c.asker) next.editor.files.askrecover = [&](std::string_view) { return c.answer; };
    offerjournal(next.editor, next.file());
    EXPECT_EQ(textof(next.file()), kTexts[0]) << c.answer;
    EXPECT_EQ(findjournals(next.editor, journalpath(next.file().name)).size(), c.left) << c.answer;
    // Journals that were kept are deleted here, as the next case must find only the one it makes
    // itself.
    for (const FoundJournal& found : findjournals(next.editor, {})) ::unlink(found.journal.c_str());
  }
}

TEST_F(RecoveryJournal, TheQuestionNamesTheFileAndTheTurns) {
  killedsession(dir, 2);
  Session next(dir);
  std::string asked;
  next.editor.files.askrecover = [&](std::string_view question) {
    asked = question;
    return 'K';
  };
  offerjournal(next.editor, next.file());
  // The time stands between the two parts looked for and differs from run to run, so the question
  // is checked in two pieces around it.
  EXPECT_NE(asked.find("Unsaved changes of " + dir / "a.txt" + " from "), std::string::npos) << asked;
  EXPECT_NE(asked.find("(2 turns) were found: R recover, D discard, K keep and ask again later"), std::string::npos)
      << asked;
}

TEST_F(RecoveryJournal, ARunningSessionsJournalIsNotOffered) {
  Session running(dir);
  // The turn makes sure there is a journal to pass over; without it a count of 0 would prove
  // nothing. Both sessions live in this one process, and the first still holds its turn log.
  running.turn(kTurns[0]);
  Session other(dir);
  EXPECT_EQ(findjournals(other.editor, journalpath(other.file().name)).size(), 0u);
}

TEST_F(RecoveryJournal, AnUndoTurnIsToldByTheWholeText) {
  {
    Session session(dir);
    session.turn(kTurns[0]);
    session.turn(kTurns[1]);
    // The undo is itself the change of a third turn. A replay that left it out would end at
    // kTexts[2] instead of kTexts[1].
    session.turn([](FileBlock& f) {
      std::string label;
      std::size_t lines = 0;
      undostep(f, 1, label, lines);
    });
    EXPECT_EQ(textof(session.file()), kTexts[1]);
    session.file().turnlog.reset();
  }
  Session next(dir);
  next.editor.files.recoveranswer = 'R';
  offerjournal(next.editor, next.file());
  EXPECT_EQ(textof(next.file()), kTexts[1]);
}

TEST_F(RecoveryJournal, ASavedFilesJournalGoes) {
  Session session(dir);
  session.turn(kTurns[0]);
  // The path is kept because dropjournal takes the turn log with it.
  const std::string journal = session.file().turnlog->path;
  EXPECT_EQ(::access(journal.c_str(), F_OK), 0);
  dropjournal(session.file());
  EXPECT_NE(::access(journal.c_str(), F_OK), 0);
  // The next change begins another.
  session.turn(kTurns[1]);
  // The count starts again: the turn before the drop is not carried into the new journal.
  EXPECT_EQ(session.file().turnlog->turns, 1u);
}

TEST_F(RecoveryJournal, ALargeTurnIsWrittenInPiecesAndRecoveredWhole) {
  std::string text;
  for (int i = 0; i < 80000; ++i) text += "line " + std::to_string(i) + " of a file larger than a piece\n";
  writebytes(dir / "a.txt", text);
  std::string expected;
  {
    Session session(dir);
    session.turn([](FileBlock& f) {
      Message message;
      int n = 0;
      for (LineRecord* line = f.topoffile->next; line != f.endoffile; line = line->next) {
        // The new texts come to about a million bytes, all within one turn.
        std::string text = "changed " + std::to_string(++n);
        replaceline(f, text, line, message);
      }
    });
    expected = textof(session.file());
    // This guards the test itself: if the turn fitted into one piece, the recovery below would
    // pass without trying a turn written in several.
    EXPECT_GT(session.file().turnlog->length, static_cast<off_t>(TurnLog::kSpillBytes));
    session.file().turnlog.reset();
  }
  Session next(dir);
  next.editor.files.recoveranswer = 'R';
  offerjournal(next.editor, next.file());
  EXPECT_EQ(textof(next.file()), expected);
}

class StaleCopies : public ::testing::Test {
 protected:
  void SetUp() override { writebytes(dir / "a.txt", kTexts[0]); }
  // A session that autosaves its change and is then killed (its journal deleted too, as
  // one kept with SET JOURNAL OFF or on another disk would be missing).
  std::string autosavedsession() {
    Session session(dir);
    session.turn(kTurns[0]);
    // The copy is written while the change is unsaved, and the journal is dropped after that, so
    // the copy is all the next session can be offered.
    EXPECT_EQ(autosave(session.file()), 0);
    std::string copy;
    autosavename(session.file(), copy);
    dropjournal(session.file());
    return copy;
  }
  ScratchDir dir;
};

TEST_F(StaleCopies, ACopyThatSaysItIsTheFilesIsOfferedWhenNoJournalIs) {
  const std::string copy = autosavedsession();
  char whose[4096];
  // The attribute's value has no terminating null, so the string is built from the length
  // returned. A negative length means the attribute could not be read, and the test is skipped.
  const ssize_t length = ::getxattr(copy.c_str(), kCopyOwnerAttribute, whose, sizeof whose);
  if (length < 0) GTEST_SKIP() << "no user attributes on this file system";
  EXPECT_EQ(std::string(whose, static_cast<std::size_t>(length)), dir / "a.txt");
  Session next(dir);
  std::string asked;
  next.editor.files.askrecover = [&](std::string_view question) {
    asked = question;
    return 'R';
  };
  offerjournal(next.editor, next.file());
  EXPECT_EQ(asked.rfind("An autosave copy of " + dir / "a.txt" + " from ", 0), 0u) << asked;
  EXPECT_NE(asked.find("(" + copy + ") was found: R recover"), std::string::npos) << asked;
  EXPECT_EQ(textof(next.file()), kTexts[1]);
  EXPECT_GT(next.file().changessincesave, 0);
  EXPECT_EQ(readbytes(dir / "a.txt"), kTexts[0]);
  std::string label;
  std::size_t lines = 0;
  // The whole copy comes in as a single step: one undo gives the text on disk again.
  ASSERT_EQ(undostep(next.file(), 1, label, lines), 0);
  EXPECT_EQ(textof(next.file()), kTexts[0]);
}

TEST_F(StaleCopies, ACopyOfAnotherFileOrOfNobodyOrOlderThanTheFileIsNot) {
  const std::string copy = autosavedsession();
  if (::getxattr(copy.c_str(), kCopyOwnerAttribute, nullptr, 0) < 0) GTEST_SKIP() << "no user attributes";
  struct Case {
    std::string why;
    std::function<void()> plant;
  };
  // The order matters. The last case writes the file anew, which leaves the copy older from then
  // on, so a case after it would be refused for its age and not for its own reason.
  const std::vector<Case> cases = {
      {"another file's", [&] { ::setxattr(copy.c_str(), kCopyOwnerAttribute, "/elsewhere/b.txt", 16, 0); }},
      {"nobody's", [&] { ::removexattr(copy.c_str(), kCopyOwnerAttribute); }},
      {"older than the file", [&] { writebytes(dir / "a.txt", kTexts[0]); }},
  };
  for (const Case& c : cases) {
    // Each case starts from the right owner and then spoils one thing, so the removal or change
    // made by the case before does not count.
    const std::string whose = dir / "a.txt";
    ::setxattr(copy.c_str(), kCopyOwnerAttribute, whose.data(), whose.size(), 0);
    c.plant();
    Session next(dir);
    bool asked = false;
    // The answer is R, so a copy offered by mistake would change the text as well as set the flag.
    next.editor.files.askrecover = [&](std::string_view) {
      asked = true;
      return 'R';
    };
    offerjournal(next.editor, next.file());
    EXPECT_FALSE(asked) << c.why;
    EXPECT_EQ(textof(next.file()), kTexts[0]) << c.why;
  }
}

}  // namespace
}  // namespace ostrel
