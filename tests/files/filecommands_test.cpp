// SAVE, FILE, QUIT, QQUIT, END, GET, PUT and PUTD over files on disk in a
// scratch directory that is also the current directory (the exchange file
// lives there).
#include "files/filecommands.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/words.h"
#include "diskfixture.h"
#include "files/autosave.h"
#include "files/exchangefile.h"
#include "files/startupload.h"
#include "core/editor.h"
#include "store/filering.h"
#include "store/linestore.h"
#include "testfiles.h"
#include "screen/screenlist.h"
#include "store/linenumbers.h"

namespace ostrel {
namespace {

using testing::KeptFolder;
using testing::addfile;
using testing::lineat;
using testing::linesof;
using testing::readbytes;
using testing::ScratchDir;
using testing::writebytes;
using Lines = std::vector<std::string>;
using Handler = int (*)(Editor&, std::string_view, int&, FileBlock*&, Message&);

const Lines kFive = {"one", "two", "three", "four", "five"};

// The relative name works because the fixture makes the scratch directory the current one. A
// missing file reads as an empty string too, so tests that need to tell the two apart also call
// exists().
std::string exchangebytes() { return readbytes(std::string(kExchangeName)); }
// Uses lstat, so a symbolic link counts by itself, even when it points at nothing.
bool exists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

// Each test gets its own directory, editor and ring. Commands reach it through run(), which leaves
// the command's own error text in message; notices posted along the way collect in the editor's
// queue and are read with takemessages(). Tests check both, as a command can succeed and still
// post something.
class FileCommands : public ::testing::Test {
 protected:
  FileCommands() {
    editor.settings.consolemode = false;
  }

  // Adds one more file to the ring and makes it the one commands act on; files made earlier stay
  // in the ring behind it. The name is put under the scratch directory, so file->name is a full
  // path while the commands' operands are relative. Both lead to the same place.
  FileBlock& make(const Lines& lines, int currentline, const std::string& name = "test.txt") {
    file = &addfile(editor, current, lines, dir / name);
    file->currentline = lineat(*file, currentline);
    return *file;
  }

  // Runs the handler with the position behind the command word.
  int run(Handler handler, std::string_view text) {
    // Without this, the text of an earlier refusal would still be there when a later command
    // succeeds and says nothing.
    message.clear();
    int position = 0;
    cmdword(text, position);
    return handler(editor, text, position, current, message);
  }

  // Emptying the queue here means that each check sees only what was posted since the last one.
  // The prefix keeps the error flag in the comparison, so an error posted as a notice fails the
  // test.
  std::vector<std::string> takemessages() {
    std::vector<std::string> texts;
    for (const PostedMessage& m : editor.messages.queue) texts.push_back((m.error ? "E:" : "I:") + m.text);
    editor.messages.queue.clear();
    return texts;
  }

  int currentnumber() const { return linenumber(*file, file->currentline); }

  // The order of these members matters: folder takes its path from dir, so dir must be built
  // first. Destruction runs the other way, so folder goes while the directory still exists, and
  // only then is the directory removed.
  ScratchDir dir;
  KeptFolder folder{dir.path()};
  Editor editor;
  // Handlers take this by reference and change it when a file leaves the ring; it is null once the
  // ring is empty.
  FileBlock* current = nullptr;
  // Points at the file made last and owns nothing: the ring does. After a command that leaves the
  // file, go by current and by the disk instead of reading through this pointer.
  FileBlock* file = nullptr;
  Message message;

 private:
};

TEST_F(FileCommands, PutThenGetThroughTheExchangeFile) {
  make(kFive, 2);
  ASSERT_EQ(run(putcommand, "PUT"), 0);
  // PUT without a target writes just the current line.
  EXPECT_EQ(exchangebytes(), "two\n");
  EXPECT_TRUE(editor.files.exchangefilewritten);
  struct stat info {};
  ASSERT_EQ(::stat(std::string(kExchangeName).c_str(), &info), 0);
  // The mode matters to later commands as well: PUT refuses an exchange file that lets others in,
  // so one made with a wider mode would block the next PUT.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(currentnumber(), 2);
  EXPECT_EQ(file->changessincesave, 0);

  file->currentline = lineat(*file, 4);
  ASSERT_EQ(run(getcommand, "GET"), 0);
  EXPECT_EQ(linesof(*file), (Lines{"one", "two", "three", "four", "two", "five"}));
  EXPECT_EQ(currentnumber(), 5);
  EXPECT_EQ(file->changessincesave, 1);
  EXPECT_EQ(file->changessinceautosave, 1);
  // GET without a count reads until the file runs out, and that is what posts the notice.
  EXPECT_EQ(takemessages(), (std::vector<std::string>{"I:End of file reached"}));
  EXPECT_EQ(checkfile(*file), "");
}

TEST_F(FileCommands, EachPutReplacesTheExchangeFileAndANamedFileGrows) {
  make({"one", "two", "three", "four"}, 1);
  std::string blank = " ";
  LineRecord* second = lineat(*file, 2);
  ASSERT_EQ(replaceline(*file, blank, second, message), 0);   // a blank line, stored as one blank
  ASSERT_EQ(run(putcommand, "PUT 3"), 0);
  ASSERT_EQ(run(putcommand, "PUT 2"), 0);
  // Had the second PUT appended, the three lines of the first would still stand in front. A named
  // file is appended to instead, as the next part shows.
  EXPECT_EQ(exchangebytes(), "one\n\n");   // a blank line is written empty

  writebytes(dir / "named.txt", "old\n");
  writebytes(dir / "open.txt", "old");      // its last line has no line end
  ASSERT_EQ(run(putcommand, "PUT 2 named.txt"), 0);
  ASSERT_EQ(run(putcommand, "PUT 2 open.txt"), 0);
  EXPECT_EQ(readbytes(dir / "named.txt"), "old\none\n\n");
  // PUT first ends the unfinished last line; otherwise the result would begin with "oldone".
  EXPECT_EQ(readbytes(dir / "open.txt"), "old\none\n\n");
  EXPECT_EQ(takemessages(), std::vector<std::string>{});

  ASSERT_EQ(run(putcommand, "PUT * new file.txt  "), 0);   // the whole rest is the name
  EXPECT_EQ(readbytes(dir / "new file.txt"), "one\n\nthree\nfour\n");
  EXPECT_EQ(takemessages(), (std::vector<std::string>{"I:Creating new file"}));
  // The blank line is empty only in what was written. In memory it keeps its one blank, and PUT
  // counts no change.
  EXPECT_EQ(linesof(*file), (Lines{"one", " ", "three", "four"}));
  EXPECT_EQ(file->changessincesave, 0);
}

TEST_F(FileCommands, PutKeepsTheFilesLineEnds) {
  make({"a", "b"}, 1).lineend = LineEnd::CRLF;
  ASSERT_EQ(run(putcommand, "PUT * out.txt"), 0);
  EXPECT_EQ(readbytes(dir / "out.txt"), "a\r\nb\r\n");
}

TEST_F(FileCommands, PutRefusals) {
  ::mkdir((dir / "plain").c_str(), 0700);
  writebytes(dir / "afile", "x\n");
  struct Case {
    std::string text;
    int from;
    int rc;
    std::string message;
  };
  // The starting line decides several cases: from 6 there is nothing left to write, and from 3 the
  // target ":1" lies above the current line. Code 13 goes with an output file that cannot be
  // opened, 20 with a name refused before any file is opened.
  const Case cases[] = {
      {"PUT", 6, 1, "no lines output"},
      {"PUT 2", 6, 1, "no lines output"},
      {"PUT :1", 3, 2, "Target line does not follow current line"},
      {"PUT /zzz/", 1, 2, " Target \"zzz\" not found"},
      {"PUT 2 missing/out.txt", 1, 13,
       "Error opening output file missing/out.txt: No such file or directory"},
      {"PUT 2 afile/out.txt", 1, 13, "Error opening output file afile/out.txt: Not a directory"},
      {"PUT 2 a?b", 1, 20, "Invalid character \"?\" in filename"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    make(kFive, c.from);
    EXPECT_EQ(run(putcommand, c.text), c.rc);
    EXPECT_EQ(message.str(), c.message);
    EXPECT_EQ(linesof(*file), kFive);
    // A refused PUT must not even create the exchange file, since a later GET would then read an
    // empty one instead of failing.
    EXPECT_FALSE(exists(std::string(kExchangeName)));
    EXPECT_FALSE(editor.files.exchangefilewritten);
  }
  // Comparing the whole listing catches any stray file, also one under a name that no case
  // mentions.
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"afile", "plain"}));
}

TEST_F(FileCommands, APutIntoADirectoryThatCannotBeWrittenFails) {
  ::mkdir((dir / "locked").c_str(), 0555);
  ::chmod(dir.path().c_str(), 0755);
  make(kFive, 1);
  // The body may run in a child process, where a failed EXPECT would not reach this test's result,
  // so it reports by exit code: 10 for a wrong return code, 11 for a wrong message. asnobody()
  // adds 90 when the user cannot be changed. The scratch directory was opened to 0755 above so
  // that the other user can get as far as "locked".
  auto body = [&] {
    if (run(putcommand, "PUT 2 locked/out.txt") != 13) return 10;
    return message.str() == "Error opening output file locked/out.txt: Permission denied" ? 0 : 11;
  };
  // Root may write anywhere: the command then runs as an ordinary user.
  EXPECT_EQ(testing::isroot() ? testing::asnobody(body) : body(), 0);
  EXPECT_FALSE(exists(dir / "locked/out.txt"));
}

TEST_F(FileCommands, APutIntoANamedPipeGoesToItsReader) {
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  make(kFive, 1);
  // In a child that an alarm ends, so a PUT that waits on the pipe fails the test.
  const int result = testing::inchild([&] {
    ::alarm(5);
    // The reader is there before the PUT; the lines fit in the pipe's buffer.
    const int reader = ::open((dir / "pipe").c_str(), O_RDONLY | O_NONBLOCK);
    if (reader < 0) return 12;
    const int code = run(putcommand, "PUT 2 pipe");
    std::string received;
    char buffer[64];
    // The loop ends in either state of the pipe: read gives 0 once the writer has closed it, and
    // -1 at once if a writer still holds it open, because the reader is non-blocking.
    for (ssize_t got; (got = ::read(reader, buffer, sizeof buffer)) > 0;) {
      received.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(reader);
    if (code != 0) return 10;
    return received == "one\ntwo\n" ? 0 : 11;
  });
  // A PUT stuck on the pipe shows up here as 142, which is 128 plus SIGALRM's 14.
  EXPECT_EQ(result, 0);
}

TEST_F(FileCommands, TheExchangeFileIsNeverReachedThroughALink) {
  writebytes(dir / "target.txt", "secret\n");
  ASSERT_EQ(::symlink("target.txt", std::string(kExchangeName).c_str()), 0);
  make(kFive, 1);
  EXPECT_EQ(run(putcommand, "PUT"), 13);
  // Just the start is compared, so the test does not depend on which system error refuses the
  // link.
  EXPECT_EQ(message.str().rfind("Error opening output file @OSTREL@.TMP: ", 0), 0u) << message.str();
  EXPECT_EQ(readbytes(dir / "target.txt"), "secret\n");
  EXPECT_FALSE(editor.files.exchangefilewritten);

  EXPECT_EQ(run(getcommand, "GET"), 2);
  // GET refuses the link as well; otherwise it would bring the target's text into the file being
  // edited.
  EXPECT_EQ(message.str(), "Error opening input file @OSTREL@.TMP: Too many levels of symbolic links");
  EXPECT_EQ(linesof(*file), kFive);
  EXPECT_EQ(file->changessincesave, 0);
}

// An exchange file that is not the user's private regular file is never written through:
// it could be another user's, or let others read what was put.
TEST_F(FileCommands, AnExchangeFileThatIsNotPrivateIsRefused) {
  const std::string exchange(kExchangeName);
  make(kFive, 1);
  writebytes(exchange, "someone's\n");
  ::chmod(exchange.c_str(), 0644);
  EXPECT_EQ(run(putcommand, "PUT"), 13);
  EXPECT_EQ(message.str(), "Exchange file @OSTREL@.TMP refused: its mode 0644 lets others in");
  // The refusal has to come before any truncation: the old bytes are still there.
  EXPECT_EQ(exchangebytes(), "someone's\n");
  EXPECT_FALSE(editor.files.exchangefilewritten);
  // Reading one's own file can show no one anything.
  EXPECT_EQ(run(getcommand, "GET"), 0);
  EXPECT_EQ(lineat(*file, 2)->text(), "someone's");

  ::unlink(exchange.c_str());
  ::mkdir(exchange.c_str(), 0700);
  EXPECT_EQ(run(putcommand, "PUT"), 13);
  // The two commands fail at different steps. A directory cannot be opened for writing, so PUT
  // gets the system's error; it can be opened for reading, so GET has to look at the type
  // afterwards and refuse it itself.
  EXPECT_EQ(message.str(), "Error opening output file @OSTREL@.TMP: Is a directory");
  EXPECT_EQ(run(getcommand, "GET"), 2);
  EXPECT_EQ(message.str(), "Exchange file @OSTREL@.TMP refused: it is not a regular file");
  ::rmdir(exchange.c_str());

  // The cases above run for any user. Giving a file away needs root, so the rest is skipped
  // otherwise.
  if (!testing::isroot()) GTEST_SKIP() << "a file of another user needs root to set up";
  writebytes(exchange, "theirs\n");
  ::chmod(exchange.c_str(), 0666);
  ASSERT_EQ(::chown(exchange.c_str(), testing::kNobody, testing::kNogroup), 0);
  EXPECT_EQ(run(putcommand, "PUT"), 13);
  // Mode 0666 would be reason enough to refuse, but the owner is what gets reported, so ownership
  // is judged before the mode. GET, which accepted the user's own 0644 file, refuses this one too.
  EXPECT_EQ(message.str(), "Exchange file @OSTREL@.TMP refused: another user owns it");
  EXPECT_EQ(run(getcommand, "GET"), 2);
  EXPECT_EQ(message.str(), "Exchange file @OSTREL@.TMP refused: another user owns it");
  struct stat info {};
  ASSERT_EQ(::stat(exchange.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, testing::kNobody);
  EXPECT_EQ(info.st_mode & 07777, 0666u);
  EXPECT_EQ(exchangebytes(), "theirs\n");
}

// A PUT that fails partway (here at the file-size limit) leaves no part of a line: a file
// it added to is cut back to its length before, a file it made goes again, and the
// exchange file is left empty.
TEST_F(FileCommands, AFailedPutLeavesNoPartOfALine) {
  writebytes(dir / "grown.txt", "kept\n");
  Lines many;
  // Each line takes at least 21 bytes with its line end, so 20000 of them come to more than 420000
  // bytes, far over the 65536 allowed below. The write is thus sure to fail partway.
  for (int i = 0; i < 20000; ++i) many.push_back("a line that is put " + std::to_string(i));
  make(many, 1);
  // The limit is set in a child because it holds for the whole process and would hit later tests.
  // Writing past it also raises SIGXFSZ, which by default ends the process; inchild() would then
  // give 128 plus the signal number and not 0.
  const int code = testing::inchild([&] {
    rlimit limit{64 * 1024, 64 * 1024};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
    const struct {
      const char* text;
      std::string name;
    } cases[] = {{"PUT * grown.txt", "grown.txt"}, {"PUT * made.txt", "made.txt"}, {"PUT *", "@OSTREL@.TMP"}};
    // Added to the exit code to tell which case failed: 12 is a wrong return code in the second
    // case, 22 a wrong message in the third.
    int failed = 0;
    for (const auto& c : cases) {
      if (run(putcommand, c.text) != 13) return 11 + failed;
      if (message.str() != "Output I/O error on file " + c.name + ": File too large") return 20 + failed;
      ++failed;
    }
    return linesof(*file) == many ? 0 : 30;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(readbytes(dir / "grown.txt"), "kept\n");
  EXPECT_FALSE(exists(dir / "made.txt"));
  EXPECT_EQ(exchangebytes(), "");
}

TEST_F(FileCommands, PutdMovesTheLinesToTheRecoverList) {
  make(kFive, 2);
  ASSERT_EQ(run(putdcommand, "PUTD 3"), 0);
  EXPECT_EQ(exchangebytes(), "two\nthree\nfour\n");
  EXPECT_EQ(linesof(*file), (Lines{"one", "five"}));
  // The line behind the deleted block becomes the current one.
  EXPECT_EQ(file->currentline->text(), "five");
  // Three lines deleted by one command count as one change.
  EXPECT_EQ(file->changessincesave, 1);
  Lines recovered;
  for (const LineRecord* r = editor.recoverhead; r != nullptr; r = r->next) recovered.emplace_back(r->text());
  // The recover list holds the lines in their file order, not reversed.
  EXPECT_EQ(recovered, (Lines{"two", "three", "four"}));
  EXPECT_EQ(checkfile(*file), "");
  EXPECT_EQ(checkrecoverlist(editor), "");

  // A failed write deletes nothing.
  EXPECT_EQ(run(putdcommand, "PUTD 1 missing/x"), 13);
  EXPECT_EQ(linesof(*file), (Lines{"one", "five"}));
  EXPECT_EQ(file->changessincesave, 1);
}

TEST_F(FileCommands, GetOperandsNameFirstLineAndCount) {
  Lines twelve;
  std::string bytes;
  for (int i = 1; i <= 12; ++i) {
    twelve.push_back("g" + std::to_string(i));
    bytes += twelve.back() + "\n";
  }
  writebytes(dir / "source.txt", bytes);
  // The same bytes go into the exchange file, so cases that name no file can be checked against
  // the same g1 to g12.
  writebytes(std::string(kExchangeName), bytes);
  struct Case {
    std::string text;
    int rc;
    Lines inserted;
    std::string message;
    std::vector<std::string> infos;
  };
  const std::vector<std::string> eof = {"I:End of file reached"};
  const Case cases[] = {
      {"GET source.txt 5 3", 0, {"g5", "g6", "g7"}, "", {}},
      {"GET source.txt 11", 0, {"g11", "g12"}, "", eof},
      {"GET source.txt 9999", 0, {}, "", eof},
      {"GET 10", 0, {"g10", "g11", "g12"}, "", eof},
      {"GET 2 2", 0, {"g2", "g3"}, "", {}},
      {"GET * 2", 0, {"g1", "g2"}, "", {}},          // "*" as a first line: from the first line
      {"GET source.txt * *", 0, twelve, "", eof},
      {"GET =source.txt 12", 0, {"g12"}, "", eof},
      {"GET source.txt 1 0", 0, {}, "", {}},
      {"GET source.txt x", 5, {}, "Not a valid number: x", {}},
      {"GET 3 y", 5, {}, "Not a valid number: y", {}},
      {"GET nosuch.txt", 2, {}, "Error opening input file nosuch.txt: No such file or directory", {}},
      {"GET a*b", 20, {}, "Invalid character \"*\" in filename", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    make({"first", "last"}, 1, "into.txt");
    EXPECT_EQ(run(getcommand, c.text), c.rc);
    EXPECT_EQ(message.str(), c.message);
    Lines expected = {"first"};
    expected.insert(expected.end(), c.inserted.begin(), c.inserted.end());
    expected.push_back("last");
    EXPECT_EQ(linesof(*file), expected);
    EXPECT_EQ(currentnumber(), 1 + static_cast<int>(c.inserted.size()));
    EXPECT_EQ(file->changessincesave, c.inserted.empty() ? 0 : 1);
    EXPECT_EQ(takemessages(), c.infos);
    EXPECT_EQ(checkfile(*file), "");
  }
}

TEST_F(FileCommands, SaveWritesTheFileAndForgetsItsChanges) {
  FileBlock& f = make({"a", " ", "c"}, 1);
  f.lineend = LineEnd::CRLF;
  f.countchange();
  // Writes a copy first so that SAVE has one to remove. The queue is cleared after it, or the
  // autosave's own notice would be taken for one from SAVE.
  ASSERT_EQ(autosave(f), 0);
  ASSERT_TRUE(exists(dir / "10001.@SV"));
  editor.messages.queue.clear();
  ASSERT_EQ(run(savecommand, "SAVE"), 0);
  EXPECT_EQ(readbytes(dir / "test.txt"), "a\r\n\r\nc\r\n");
  EXPECT_EQ(f.changessincesave, 0);
  EXPECT_EQ(f.changessinceautosave, 0);
  EXPECT_FALSE(exists(dir / "10001.@SV"));
  EXPECT_EQ(takemessages(), std::vector<std::string>{});

  // Another name: the file keeps its own name.
  f.countchange();
  ASSERT_EQ(run(savecommand, "SAVE =copy.txt"), 0);
  EXPECT_EQ(readbytes(dir / "copy.txt"), "a\r\n\r\nc\r\n");
  EXPECT_EQ(f.name, dir / "test.txt");
  // Saving under another name still counts as saving: the counter drops to 0 although test.txt did
  // not get this change.
  EXPECT_EQ(f.changessincesave, 0);
}

// A file loaded from disk remembers what it was read from; SAVE, FILE and END check it.
class OutsideChanges : public FileCommands {
 protected:
  // Loads a file with the given bytes and makes one change, so a successful save writes "new text"
  // followed by those bytes. Empty bytes mean that no file is made on disk, which gives a file
  // that is new when loaded. The mode is set to 0644 whatever the umask, so that a later chmod to
  // 0600 is a real difference.
  FileBlock& load(const std::string& bytes) {
    const std::string path = dir / "watched.txt";
    if (!bytes.empty()) {
      writebytes(path, bytes);
      ::chmod(path.c_str(), 0644);
    }
    file = &addfile(editor, current, {}, path);
    Message ignored;
    loadwholefile(*file, ignored);
    editor.messages.queue.clear();
    std::string text = "new text";
    addline(*file, file->topoffile, text);
    file->countchange();
    return *file;
  }
  // A later change gets a later time, however fast the test runs.
  static void later(const std::string& path) {
    // The access time is left as it is; the modification time goes five seconds ahead, which
    // differs from the loaded one even on a coarse clock.
    const timespec when[2] = {{0, UTIME_OMIT}, {::time(nullptr) + 5, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), when, 0);
  }
};

TEST_F(OutsideChanges, AChangeOnDiskIsRefusedOnceAndAnUnchangedTextIsWritten) {
  const std::string refused = "File changed on disk since it was read: use SAVE again to overwrite";
  // What counts is whether a save would destroy something unseen. Other text is refused even when
  // its size is the same ("old text" and "OLD TEXT" both take 9 bytes), and so is a changed mode.
  // A deleted file has nothing to lose, and a new time or inode with the same text is let through.
  const struct Case {
    const char* what;
    std::string before;
    std::function<void(const std::string&)> change;
    bool refusedfirst;
  } cases[] = {
      {"rewritten in place", "old text\n", [](const std::string& p) { writebytes(p, "their text\n"); later(p); }, true},
      {"rewritten, same size", "old text\n", [](const std::string& p) { writebytes(p, "OLD TEXT\n"); later(p); }, true},
      {"replaced by rename", "old text\n",
       [](const std::string& p) {
         writebytes(p + ".new", "their text\n");
         ::rename((p + ".new").c_str(), p.c_str());
       },
       true},
      {"its mode changed", "old text\n", [](const std::string& p) { ::chmod(p.c_str(), 0600); }, true},
      {"made while it was a new file", "", [](const std::string& p) { writebytes(p, "theirs\n"); }, true},
      {"deleted", "old text\n", [](const std::string& p) { ::unlink(p.c_str()); }, false},
      {"only touched", "old text\n", [](const std::string& p) { later(p); }, false},
      {"replaced by the same text", "old text\n",
       [](const std::string& p) {
         writebytes(p + ".new", "old text\n");
         ::rename((p + ".new").c_str(), p.c_str());
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ::unlink((dir / "watched.txt").c_str());
    load(c.before);
    c.change(file->name);
    const std::string ondisk = readbytes(file->name);
    if (c.refusedfirst) {
      EXPECT_EQ(run(savecommand, "SAVE"), 101);
      EXPECT_EQ(message.str(), refused);
      EXPECT_EQ(readbytes(file->name), ondisk);
      // The refused save leaves the change counted, so the file is still known to be unsaved.
      EXPECT_EQ(file->changessincesave, 1);
    }
    // For the refused cases this is the repeat that overwrites; for the others it is the first
    // SAVE and must pass at once.
    EXPECT_EQ(run(savecommand, "SAVE"), 0) << message.str();
    EXPECT_EQ(readbytes(file->name), "new text\n" + c.before);
    // What it saved is what it knows now: the next SAVE is not refused.
    file->countchange();
    EXPECT_EQ(run(savecommand, "SAVE"), 0) << message.str();
  }
}

// "Right after": a change in memory or on disk between the refusal and the repeat asks again.
TEST_F(OutsideChanges, OnlyTheSameSaveRightAfterOverwrites) {
  FileBlock& f = load("old\n");
  writebytes(f.name, "theirs\n");
  later(f.name);
  EXPECT_EQ(run(savecommand, "SAVE"), 101);
  f.countchange();  // edited in between
  EXPECT_EQ(run(savecommand, "SAVE"), 101);
  writebytes(f.name, "theirs again\n");  // and changed on disk again
  // The disk no longer holds what the last refusal was about, so the permission to repeat is gone.
  // The new text has another length, so later() is not needed here.
  EXPECT_EQ(run(savecommand, "SAVE"), 101);
  EXPECT_EQ(readbytes(f.name), "theirs again\n");

  // FILE and END do not leave a file that was refused; repeated, they write and leave.
  EXPECT_EQ(run(filecommand, "FILE"), 0);
  EXPECT_EQ(current, nullptr);
  EXPECT_EQ(readbytes(dir / "watched.txt"), "new text\nold\n");

  load("old\n");
  writebytes(file->name, "theirs\n");
  later(file->name);
  EXPECT_EQ(run(endcommand, "END"), 101);
  EXPECT_NE(current, nullptr);
  EXPECT_EQ(run(endcommand, "END"), 0);
  EXPECT_EQ(current, nullptr);
  EXPECT_EQ(readbytes(dir / "watched.txt"), "new text\nold\n");
}

// The same file under another spelling of its name is checked too; another file is not.
TEST_F(OutsideChanges, AnotherNameIsCheckedOnlyWhenItIsTheSameFile) {
  FileBlock& f = load("old\n");
  writebytes(f.name, "theirs\n");
  later(f.name);
  // "./watched.txt" is spelled unlike the full path in f.name, so comparing names alone would miss
  // that they are one file.
  EXPECT_EQ(run(savecommand, "SAVE ./watched.txt"), 101);
  writebytes(dir / "other.txt", "other\n");
  // other.txt also holds text the editor never read, but it is not the file that was loaded, so it
  // is overwritten without asking.
  EXPECT_EQ(run(savecommand, "SAVE other.txt"), 0);
  EXPECT_EQ(readbytes(dir / "other.txt"), "new text\nold\n");
}

TEST_F(FileCommands, SaveRefusals) {
  struct Case {
    std::string name;
    std::string text;
    bool readonly;
    Lines lines;
    int rc;
    std::string message;
  };
  const Case cases[] = {
      {"read-only", "SAVE", true, kFive, 100, "File is read-only"},
      {"empty", "SAVE", false, {}, 100, "File is empty"},
      {"bad name", "SAVE a?b", false, kFive, 20, "Invalid character \"?\" in filename"},
      {"name ending in /", "SAVE sub/", false, kFive, 20, "Filename is null"},
      {"missing directory", "SAVE missing/x.txt", false, kFive, 100,
       "Error opening output file missing/x.txt: No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writebytes(dir / "test.txt", "on disk\n");
    FileBlock& f = make(c.lines, 0);
    f.readonly = c.readonly;
    f.countchange();
    EXPECT_EQ(run(savecommand, c.text), c.rc);
    EXPECT_EQ(message.str(), c.message);
    EXPECT_EQ(readbytes(dir / "test.txt"), "on disk\n");
    // A save that failed must not clear the counter, or a later QUIT would drop the change without
    // a warning.
    EXPECT_EQ(f.changessincesave, 1);
  }
}

TEST_F(FileCommands, LeavingFilesAndTheExitCode) {
  struct Case {
    std::string name;
    Handler handler;
    std::string text;
    bool changed;
    bool readonly;
    int rc;
    bool quits;
    int exitcode;
    std::string message;
    std::string disk;         // test.txt afterwards ("" when it was not written)
  };
  // Some rows are easy to misread. "END 4" quits with 4 when nothing changed, but on a changed
  // file it saves and leaves with 0. "FILE test.txt x" writes before it looks at the code, so the
  // disk has the text although the command fails and the file stays. FILE writes an unchanged file
  // too. QUIT's refusal leaves the exit code alone.
  const Case cases[] = {
      {"quit unchanged", quitcommand, "QUIT", false, false, 0, true, 0, "", ""},
      {"quit with a code", quitcommand, "QUIT 7", false, false, 0, true, 7, "", ""},
      {"quit changed", quitcommand, "QUIT", true, false, 12, false, -1,
       "File has been changed. Use QQuit to quit anyway", ""},
      {"qquit changed", qquitcommand, "QQUIT", true, false, 0, true, 0, "", ""},
      {"qquit *", qquitcommand, "QQUIT *", false, false, 0, true, 32767, "", ""},
      {"qquit bad number", qquitcommand, "QQUIT x", false, false, 5, false, -1, "Not a valid number: x", ""},
      {"qquit sign", qquitcommand, "QQUIT -1", false, false, 5, false, -1, "Not a valid number: -1", ""},
      {"end unchanged", endcommand, "END 4", false, false, 0, true, 4, "", ""},
      {"end changed", endcommand, "END 4", true, false, 0, true, 0, "", "one\ntwo\n"},
      {"end read-only", endcommand, "END", true, true, 100, false, -1, "File is read-only", ""},
      {"file", filecommand, "FILE", false, false, 0, true, 0, "", "one\ntwo\n"},
      {"file with a code", filecommand, "FILE test.txt 9", true, false, 0, true, 9, "", "one\ntwo\n"},
      {"file read-only", filecommand, "FILE", true, true, 100, false, -1, "File is read-only", ""},
      {"file bad code", filecommand, "FILE test.txt x", true, false, 5, false, -1, "Not a valid number: x",
       "one\ntwo\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ::unlink((dir / "test.txt").c_str());
    // No row quits with -1, so finding it afterwards shows that the command did not set the code.
    editor.exitcode = -1;
    // A second file, so that leaving the first has somewhere to go: current must then be this one
    // and not null.
    FileBlock& other = make({"other"}, 1, "other.txt");
    FileBlock& f = make({"one", "two"}, 1);
    f.readonly = c.readonly;
    if (c.changed) f.countchange();
    EXPECT_EQ(run(c.handler, c.text), c.rc);
    EXPECT_EQ(message.str(), c.message);
    EXPECT_EQ(editor.exitcode, c.exitcode);
    EXPECT_EQ(current, c.quits ? &other : &f);
    EXPECT_EQ(findfile(editor, dir / "test.txt") != nullptr, !c.quits);
    EXPECT_EQ(readbytes(dir / "test.txt"), c.disk);
    // Leave a ring of one file behind for the next case.
    while (editor.ringhead) current = removefile(editor, editor.ringhead.get());
    editor.emptytrash();
  }
}

TEST_F(FileCommands, FileTakesItsFirstOperandAsAName) {
  make({"one"}, 1);
  ASSERT_EQ(run(filecommand, "FILE 3"), 0);
  // The number is taken as a name, unlike in "QUIT 7"; an exit code for FILE has to come second,
  // behind a name.
  EXPECT_EQ(readbytes(dir / "3"), "one\n");
  EXPECT_EQ(editor.exitcode, 0);
  EXPECT_EQ(current, nullptr);   // the ring is empty: the program ends
}

TEST_F(FileCommands, QquitKeepsTheFileOnDiskAsItWas) {
  // Both the text and the line ends differ from what is in memory, so any write by QQUIT would
  // show.
  writebytes(dir / "test.txt", "on disk\r\n");
  FileBlock& f = make({"changed in memory"}, 1);
  f.countchange();
  ASSERT_EQ(run(qquitcommand, "QQUIT"), 0);
  EXPECT_EQ(readbytes(dir / "test.txt"), "on disk\r\n");
  EXPECT_EQ(current, nullptr);
}

}  // namespace
}  // namespace ostrel
