// Saving never risks the original: each case checks what is on disk afterwards, that no
// temporary file is left, and on failure that the file in memory is untouched.
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <csignal>
#include <cstring>

#include <gtest/gtest.h>

#include "diskfixture.h"
#include "files/keptcopy.h"
#include "files/savenames.h"
#include "files/startupload.h"
#include "files/writefile.h"
#include "core/editor.h"
#include "store/filering.h"
#include "store/linestore.h"
#include "testfiles.h"
#include "testmessages.h"

namespace ostrel {
namespace {

using testing::ScratchDir;
using testing::addfile;
using testing::inodeof;
using testing::linesof;
using testing::readbytes;
using testing::writebytes;

struct stat statof(const std::string& path) {
  struct stat info {};
  ::lstat(path.c_str(), &info);
  return info;
}

bool notemporaries(const ScratchDir& dir, const std::string& sub = "") {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(sub.empty() ? dir.path() : dir / sub)) {
    if (entry.path().filename().string().find(".ostrel-") != std::string::npos) return false;
  }
  return true;
}

std::string attribute(const std::string& path, const char* name) {
  char value[256];
  const ssize_t size = ::getxattr(path.c_str(), name, value, sizeof value);
  return size < 0 ? std::string("<none>") : std::string(value, static_cast<std::size_t>(size));
}

// An access list in the system's stored form: the owner, user nobody, the group, the mask,
// others.
std::string accesslist() {
  std::string bytes;
  const auto u32 = [&](uint32_t v) { bytes.append(reinterpret_cast<const char*>(&v), 4); };
  const auto entry = [&](uint16_t tag, uint16_t perm, uint32_t id) {
    bytes.append(reinterpret_cast<const char*>(&tag), 2);
    bytes.append(reinterpret_cast<const char*>(&perm), 2);
    u32(id);
  };
  u32(2);
  entry(0x01, 6, 0xFFFFFFFF);
  entry(0x02, 6, testing::kNobody);
  entry(0x04, 4, 0xFFFFFFFF);
  entry(0x10, 6, 0xFFFFFFFF);
  entry(0x20, 4, 0xFFFFFFFF);
  return bytes;
}

class SafeSave : public ::testing::Test {
 protected:
  // A file in memory holding new text, to be saved under the name.
  FileBlock& newtext(const std::string& name, int lines = 3) {
    std::vector<std::string> texts;
    for (int i = 0; i < lines; ++i) texts.push_back("new line " + std::to_string(i));
    FileBlock& file = addfile(editor, current, texts, name);
    file.changessincesave = 5;
    file.changessinceautosave = 4;
    return file;
  }
  std::string newbytes(int lines = 3) {
    std::string bytes;
    for (int i = 0; i < lines; ++i) bytes += "new line " + std::to_string(i) + "\n";
    return bytes;
  }
  int save(FileBlock& file) {
    message.clear();
    return writefile(file, file.name, file.topoffile, nullptr, message);
  }
  void expectuntouched(const FileBlock& file, int lines = 3) {
    EXPECT_EQ(file.changessincesave, 5);
    EXPECT_EQ(file.changessinceautosave, 4);
    EXPECT_EQ(file.size(), lines);
    EXPECT_EQ(checkfile(file), "");
  }

  void SetUp() override {
    // Copies that cannot go beside a file go here, never into the user's own directory.
    ::setenv("XDG_STATE_HOME", (dir / "state").c_str(), 1);
  }
  void TearDown() override { ::unsetenv("XDG_STATE_HOME"); }

  ScratchDir dir;
  Editor editor;
  FileBlock* current = nullptr;
  Message message;
};

TEST_F(SafeSave, ANewCopyTakesTheOriginalsPlaceWithItsModeOwnerAndGroup) {
  const std::string path = dir / "f.txt";
  writebytes(path, "old\n");
  ::chmod(path.c_str(), 0640);
  if (testing::isroot()) {
    ASSERT_EQ(::chown(path.c_str(), testing::kNobody, testing::kNogroup), 0);
  }
  const struct stat before = statof(path);
  FileBlock& file = newtext(path);
  ASSERT_EQ(save(file), 0) << message.str();
  const struct stat after = statof(path);
  EXPECT_EQ(readbytes(path), newbytes());
  EXPECT_NE(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mode & 07777, 0640u);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);
  EXPECT_TRUE(notemporaries(dir));
  // writefile leaves the counters to its caller.
  EXPECT_EQ(file.changessincesave, 5);
}

TEST_F(SafeSave, ANewFileGetsReadAndWritePermissionLessTheUmask) {
  const mode_t saved = ::umask(027);
  FileBlock& file = newtext(dir / "new.txt");
  const int result = save(file);
  ::umask(saved);
  ASSERT_EQ(result, 0) << message.str();
  EXPECT_EQ(statof(file.name).st_mode & 07777, 0640u);
  EXPECT_EQ(readbytes(file.name), newbytes());
  EXPECT_TRUE(notemporaries(dir));
}

TEST_F(SafeSave, ASymbolicLinkIsFollowedAndTheFileItPointsToReplaced) {
  std::filesystem::create_directory(dir / "real");
  writebytes(dir / "real/target.txt", "old\n");
  ::symlink("real/target.txt", (dir / "link.txt").c_str());
  FileBlock& file = newtext(dir / "link.txt");
  ASSERT_EQ(save(file), 0) << message.str();
  EXPECT_TRUE(S_ISLNK(statof(dir / "link.txt").st_mode));
  EXPECT_EQ(readbytes(dir / "real/target.txt"), newbytes());
  EXPECT_TRUE(notemporaries(dir));

  // A link that leads back to itself is refused, not replaced.
  ::symlink("loop.txt", (dir / "loop.txt").c_str());
  FileBlock& loop = newtext(dir / "loop.txt");
  EXPECT_EQ(save(loop), 214);
  EXPECT_EQ(message, "Error opening output file " + (dir / "loop.txt") + ": Too many levels of symbolic links");
  EXPECT_TRUE(S_ISLNK(statof(dir / "loop.txt").st_mode));
}

TEST_F(SafeSave, AHardLinkedFileIsWrittenInPlace) {
  writebytes(dir / "a.txt", "a much longer old text than the new one\n\n\n\n");
  ::link((dir / "a.txt").c_str(), (dir / "b.txt").c_str());
  const ino_t inode = inodeof(dir / "a.txt");
  FileBlock& file = newtext(dir / "a.txt", 1);
  ASSERT_EQ(save(file), 0) << message.str();
  EXPECT_EQ(inodeof(dir / "a.txt"), inode);
  EXPECT_EQ(readbytes(dir / "b.txt"), newbytes(1));  // cut to its new size
  EXPECT_TRUE(notemporaries(dir));
}

// A save in place keeps a copy of the old text until the new text is synced; a copy that an
// interrupted save left is named when the file is loaded again.
TEST_F(SafeSave, AnInterruptedSaveInPlaceIsNamedAtTheNextLoad) {
  const std::string path = dir / "a.txt";
  writebytes(path, "old\n");
  ::link(path.c_str(), (dir / "b.txt").c_str());
  writebytes(dir / ".a.txt.ostrel-old", "old\n");  // as a save killed midway leaves it
  FileBlock& loaded = addfile(editor, current, {}, path);
  ASSERT_EQ(loadwholefile(loaded, message).outcome, LoadOutcome::Loaded);
  EXPECT_EQ(testing::postedtexts(editor),
            (std::vector<std::string>{"E:A save of " + path + " was interrupted: its old text is kept in " +
                                      (dir / ".a.txt.ostrel-old")}));
  // The next save in place keeps that copy and makes one of its own, removed once done.
  FileBlock& file = newtext(path);
  ASSERT_EQ(save(file), 0) << message.str();
  EXPECT_EQ(readbytes(dir / "b.txt"), newbytes());
  EXPECT_EQ(dir.names(), (std::vector<std::string>{".a.txt.ostrel-old", "a.txt", "b.txt"}));
  EXPECT_EQ(readbytes(dir / ".a.txt.ostrel-old"), "old\n");
}

// Only a copy that is the user's and records no other file's name is named at a load:
// another user's file planted under the copy name, or one that records another name, is not.
TEST_F(SafeSave, OnlyTheUsersOwnCopyOfTheFileIsNamedAtALoad) {
  const std::string path = dir / "a.txt";
  writebytes(path, "old\n");
  writebytes(dir / ".a.txt.ostrel-old", "planted\n");
  const std::string other = dir / "other.txt";
  const bool attributes = ::setxattr((dir / ".a.txt.ostrel-old").c_str(), "user.ostrel.copyof", other.data(),
                                     other.size(), 0) == 0;
  std::vector<std::string> copies;
  const auto named = [&] {
    FileBlock& loaded = addfile(editor, current, {}, path);
    editor.messages.queue.clear();
    loadwholefile(loaded, message);
    return testing::postedtexts(editor);
  };
  if (attributes) {
    EXPECT_EQ(named(), std::vector<std::string>{}) << "a copy of another file's";
  }
  ::removexattr((dir / ".a.txt.ostrel-old").c_str(), "user.ostrel.copyof");
  EXPECT_EQ(named().size(), 1u) << "the user's own copy without a recorded name";
  if (!testing::isroot()) return;
  ::chown((dir / ".a.txt.ostrel-old").c_str(), testing::kNobody, testing::kNogroup);
  EXPECT_EQ(named(), std::vector<std::string>{}) << "another user's file";
}

// Two names that share their first 100 bytes are two files: a copy or temporary of one is
// never taken for the other's.
TEST_F(SafeSave, LongNamesThatBeginAlikeShareNoCopies) {
  const std::string start(100, 'n');
  const std::string one = start + "-one.txt";
  const std::string two = start + "-two.txt";
  EXPECT_NE(savestem(dir / one, dir.path() + "/"), savestem(dir / two, dir.path() + "/"));
  EXPECT_LE(savestem(dir / one, dir.path() + "/").size() + std::string(".ostrel-old.9").size(), 255u);
  writebytes(dir / one, "one\n");
  writebytes(dir / two, "two\n");
  ::link((dir / one).c_str(), (dir / "link").c_str());
  const KeptCopyNames names = keptcopynames(dir / one, dir.path() + "/");
  writebytes(names.beside.front(), "one's old text\n");  // a save of the first, interrupted
  FileBlock& loaded = addfile(editor, current, {}, dir / two);
  loadwholefile(loaded, message);
  EXPECT_EQ(testing::postedtexts(editor), std::vector<std::string>{});
  EXPECT_EQ(keptcopies(dir / one), std::vector<std::string>{names.beside.front()});
}

// A copy of the old text begun in the state directory by a save that was killed is cleared
// away by the next save of the file, as one beside it is.
TEST_F(SafeSave, StaleTemporariesInTheStateDirectoryAreClearedToo) {
  const std::string path = dir / "f.txt";
  writebytes(path, "old\n");
  const std::string copies = dir / "state/ostrel/copies";
  std::filesystem::create_directories(copies);
  const std::string stale = copies + "/.f.txt.ostrel-Ab12cD";
  const std::string running = copies + "/.f.txt.ostrel-Zz99zz";
  writebytes(stale, "unfinished\n");
  writebytes(running, "being written\n");
  const timespec old[2] = {{editor.files.runstarted.tv_sec - 60, 0}, {editor.files.runstarted.tv_sec - 60, 0}};
  ::utimensat(AT_FDCWD, stale.c_str(), old, 0);
  const timespec later[2] = {{editor.files.runstarted.tv_sec + 60, 0}, {editor.files.runstarted.tv_sec + 60, 0}};
  ::utimensat(AT_FDCWD, running.c_str(), later, 0);
  ASSERT_EQ(save(newtext(path)), 0) << message.str();
  EXPECT_FALSE(std::filesystem::exists(stale));
  EXPECT_TRUE(std::filesystem::exists(running));
}

// Temporaries that saves killed before this run left are cleared by the next save of the
// same file: only its own pattern, only the user's, only those older than the run.
TEST_F(SafeSave, ASaveClearsTheStaleTemporariesOfItsFile) {
  const std::string path = dir / "f.txt";
  writebytes(path, "old\n");
  const auto make = [&](const std::string& name, time_t age) {
    writebytes(dir / name, "unfinished\n");
    const timespec when[2] = {{editor.files.runstarted.tv_sec + age, 0}, {editor.files.runstarted.tv_sec + age, 0}};
    ::utimensat(AT_FDCWD, (dir / name).c_str(), when, 0);
  };
  make(".f.txt.ostrel-Ab12cD", -60);     // stale: goes
  make(".f.txt.ostrel-Zz99zz", +60);     // a save that is running now: stays
  make(".f.txt.ostrel-short", -60);      // not the pattern
  make(".g.txt.ostrel-Ab12cD", -60);     // another file's
  make(".f.txt.ostrel-old", -60);        // an old text's copy is never cleared away
  std::vector<std::string> kept{".f.txt.ostrel-Zz99zz", ".f.txt.ostrel-old", ".f.txt.ostrel-short",
                                ".g.txt.ostrel-Ab12cD", "f.txt"};
  if (testing::isroot()) {
    make(".f.txt.ostrel-nobody", -60);   // another user's
    ::chown((dir / ".f.txt.ostrel-nobody").c_str(), testing::kNobody, testing::kNogroup);
    kept.insert(kept.begin() + 1, ".f.txt.ostrel-nobody");
  }
  FileBlock& file = newtext(path);
  ASSERT_EQ(save(file), 0) << message.str();
  EXPECT_EQ(dir.names(), kept);
}

TEST_F(SafeSave, ExtendedAttributesAndAccessListsAreCarriedOver) {
  const std::string path = dir / "f.txt";
  writebytes(path, "old\n");
  ::chmod(path.c_str(), 0664);
  const std::string acl = accesslist();
  if (::setxattr(path.c_str(), "user.ostrel", "kept", 4, 0) != 0 ||
      ::setxattr(path.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0) {
    GTEST_SKIP() << "this file system does not keep extended attributes: " << std::strerror(errno);
  }
  const std::string before = attribute(path, "system.posix_acl_access");
  const ino_t inode = inodeof(path);
  FileBlock& file = newtext(path);
  ASSERT_EQ(save(file), 0) << message.str();
  EXPECT_NE(inodeof(path), inode);
  EXPECT_EQ(attribute(path, "user.ostrel"), "kept");
  EXPECT_EQ(attribute(path, "system.posix_acl_access"), before);
  EXPECT_EQ(statof(path).st_mode & 07777, 0664u);
  EXPECT_EQ(readbytes(path), newbytes());
  EXPECT_TRUE(notemporaries(dir));
}

TEST_F(SafeSave, AFileWithoutWriteBitsIsRefusedEvenForTheSuperuser) {
  const std::string path = dir / "ro.txt";
  writebytes(path, "old\n");
  ::chmod(path.c_str(), 0444);
  FileBlock& file = newtext(path);
  EXPECT_EQ(save(file), 214);
  EXPECT_EQ(message, "Error opening output file " + path + ": Permission denied");
  EXPECT_EQ(readbytes(path), "old\n");
  EXPECT_TRUE(notemporaries(dir));
  expectuntouched(file);
}

// The checks that only mean something for a user without the superuser's rights run as
// nobody (in a child) when the tests run as root.
class SafeSaveAsUser : public SafeSave {
 protected:
  int asuser(const std::function<int()>& body) {
    if (!testing::isroot()) return body();
    return testing::asnobody(body);
  }
  void SetUp() override {
    SafeSave::SetUp();
    if (!testing::isroot()) GTEST_SKIP() << "the ownership arrangements need root to set up";
    ::chmod(dir.path().c_str(), 0755);
  }
};

TEST_F(SafeSaveAsUser, AFileTheUserMayNotWriteIsRefused) {
  const std::string path = dir / "theirs.txt";
  writebytes(path, "old\n");
  ::chmod(path.c_str(), 0644);  // root's, readable by all
  const int code = asuser([&] {
    FileBlock& file = newtext(path);
    if (save(file) != 214) return 1;
    if (message != "Error opening output file " + path + ": Permission denied") return 2;
    return file.changessincesave == 5 ? 0 : 3;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(readbytes(path), "old\n");
  EXPECT_TRUE(notemporaries(dir));
}

// The old text's copy cannot go beside the file: it goes to the user's state directory, and
// without one the file is not written over at all.
TEST_F(SafeSaveAsUser, InADirectoryWithoutWritePermissionTheFileIsWrittenInPlace) {
  std::filesystem::create_directory(dir / "locked");
  std::filesystem::create_directory(dir / "state");
  ::chown((dir / "state").c_str(), testing::kNobody, testing::kNogroup);
  const std::string path = dir / "locked/mine.txt";
  writebytes(path, "old text\n");
  ::chown(path.c_str(), testing::kNobody, testing::kNogroup);
  ::chmod((dir / "locked").c_str(), 0555);
  const ino_t inode = inodeof(path);
  const int code = asuser([&] {
    ::setenv("XDG_STATE_HOME", (dir / "nowhere").c_str(), 1);
    FileBlock& file = newtext(path);
    if (save(file) != 216) return 1;
    if (message != "Unable to keep a copy of " + path + " before writing over it: Permission denied") return 2;
    if (readbytes(path) != "old text\n") return 3;
    ::setenv("XDG_STATE_HOME", (dir / "state").c_str(), 1);
    if (save(file) != 0) return 4;
    FileBlock& other = newtext(dir / "locked/new.txt");
    if (save(other) != 214) return 5;
    return message == "Error opening output file " + (dir / "locked/new.txt") + ": Permission denied" ? 0 : 6;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(inodeof(path), inode);
  EXPECT_EQ(readbytes(path), newbytes());
  EXPECT_FALSE(std::filesystem::exists(dir / "locked/new.txt"));
  EXPECT_TRUE(std::filesystem::is_empty(dir / "state/ostrel/copies"));
  EXPECT_TRUE(notemporaries(dir));
}

TEST_F(SafeSaveAsUser, AnOwnerThatANewFileCannotHaveKeepsTheFileInPlace) {
  ::chmod(dir.path().c_str(), 0777);
  const std::string path = dir / "shared.txt";
  writebytes(path, "old\n");
  ::chmod(path.c_str(), 0666);  // root's, writable by all
  const ino_t inode = inodeof(path);
  const int code = asuser([&] { return save(newtext(path)); });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(inodeof(path), inode);
  EXPECT_EQ(statof(path).st_uid, 0u);
  EXPECT_EQ(readbytes(path), newbytes());
  EXPECT_TRUE(notemporaries(dir));
}

// A small file system that the new text does not fit on.
class SafeSaveFull : public SafeSave {
 protected:
  void SetUp() override {
    SafeSave::SetUp();
    if (!testing::isroot()) GTEST_SKIP() << "mounting a small tmpfs needs root";
    std::filesystem::create_directory(dir / "mnt");
    if (::mount("tmpfs", (dir / "mnt").c_str(), "tmpfs", 0, "size=256k") != 0) {
      GTEST_SKIP() << "tmpfs cannot be mounted here: " << std::strerror(errno);
    }
    mounted_ = true;
  }
  void TearDown() override {
    if (mounted_) ::umount2((dir / "mnt").c_str(), MNT_DETACH);
    SafeSave::TearDown();
  }
  bool mounted_ = false;
};

TEST_F(SafeSaveFull, SavingOntoAFullFileSystemLeavesTheOriginal) {
  const std::string path = dir / "mnt/f.txt";
  const std::string old(100 * 1024, 'o');
  writebytes(path, old);
  FileBlock& file = newtext(path, 20000);  // about 290 KB
  EXPECT_EQ(save(file), 216);
  EXPECT_EQ(message, "Output I/O error on file " + path + ": No space left on device");
  EXPECT_EQ(readbytes(path), old);
  EXPECT_TRUE(notemporaries(dir, "mnt"));
  expectuntouched(file, 20000);

  // Written in place (a hard link): the space is found missing before a byte is overwritten.
  ::link(path.c_str(), (dir / "mnt/g.txt").c_str());
  EXPECT_EQ(save(file), 216);
  EXPECT_EQ(message, "Output I/O error on file " + path + ": No space left on device");
  EXPECT_EQ(readbytes(path), old);
  expectuntouched(file, 20000);
}

// A file mounted over another (a bind mount, as containers get their configuration files)
// cannot be replaced by a rename: it is written in place, with the copy of its old text.
TEST_F(SafeSave, AFileThatARenameCannotReplaceIsWrittenInPlace) {
  if (!testing::isroot()) GTEST_SKIP() << "a bind mount needs root";
  const std::string path = dir / "mounted.txt";
  const std::string source = dir / "source.txt";
  writebytes(path, "under the mount\n");
  writebytes(source, "old text\n");
  if (::mount(source.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) != 0) {
    GTEST_SKIP() << "no bind mount here: " << std::strerror(errno);
  }
  FileBlock& file = newtext(path);
  const int code = save(file);
  const std::string seen = readbytes(path);
  ::umount2(path.c_str(), MNT_DETACH);
  EXPECT_EQ(code, 0) << message.str();
  EXPECT_EQ(seen, newbytes());
  EXPECT_EQ(readbytes(source), newbytes());
  EXPECT_EQ(readbytes(path), "under the mount\n");
  EXPECT_TRUE(notemporaries(dir));
}

// A write that fails partway: the file-size limit stops the new copy after 64 KiB.
TEST_F(SafeSave, AWriteThatFailsPartwayLeavesTheOriginal) {
  const std::string path = dir / "f.txt";
  writebytes(path, "old\n");
  ::link(path.c_str(), (dir / "linked.txt").c_str());
  writebytes(dir / "g.txt", "old g\n");
  const int code = testing::inchild([&] {
    rlimit limit{64 * 1024, 64 * 1024};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
    int failures = 0;
    for (const std::string& name : {dir / "g.txt", path}) {  // a new copy, then in place
      FileBlock& file = newtext(name, 20000);
      if (save(file) != 216) return 11 + failures;
      if (message != "Output I/O error on file " + name + ": File too large") return 20 + failures;
      if (file.changessincesave != 5 || file.size() != 20000) return 30;
      ++failures;
    }
    // SIGXFSZ was held off only while saving.
    struct sigaction now {};
    ::sigaction(SIGXFSZ, nullptr, &now);
    return now.sa_handler == SIG_DFL ? 0 : 40;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(readbytes(path), "old\n");
  EXPECT_EQ(readbytes(dir / "g.txt"), "old g\n");
  EXPECT_TRUE(notemporaries(dir));
}

TEST_F(SafeSave, OptionsForAutosaveCopies) {
  // Exclusive: an existing name is not written.
  writebytes(dir / "taken.@SV", "someone's\n");
  FileBlock& file = newtext(dir / "taken.@SV");
  WriteOptions exclusive;
  exclusive.exclusive = true;
  exclusive.followlinks = false;
  EXPECT_EQ(writefile(file, file.name, file.topoffile, nullptr, message, exclusive), 214);
  EXPECT_EQ(message, "Error opening output file " + (dir / "taken.@SV") + ": File exists");
  EXPECT_EQ(readbytes(dir / "taken.@SV"), "someone's\n");

  // Links not followed: the link itself is replaced, what it pointed to stays.
  writebytes(dir / "elsewhere.txt", "not mine\n");
  ::symlink("elsewhere.txt", (dir / "copy.@SV").c_str());
  FileBlock& copy = newtext(dir / "copy.@SV");
  WriteOptions nofollow;
  nofollow.followlinks = false;
  EXPECT_EQ(writefile(copy, copy.name, copy.topoffile, nullptr, message, nofollow), 0) << message.str();
  EXPECT_FALSE(S_ISLNK(statof(dir / "copy.@SV").st_mode));
  EXPECT_EQ(readbytes(dir / "copy.@SV"), newbytes());
  EXPECT_EQ(readbytes(dir / "elsewhere.txt"), "not mine\n");
  EXPECT_TRUE(notemporaries(dir));
}

TEST_F(SafeSave, ADirectoryCannotBeSavedOver) {
  std::filesystem::create_directory(dir / "sub");
  FileBlock& file = newtext(dir / "sub");
  EXPECT_EQ(save(file), 214);
  EXPECT_EQ(message, "Error opening output file " + (dir / "sub") + ": Is a directory");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "sub"));
  expectuntouched(file);
}

TEST_F(SafeSave, AFifoWithoutAReaderIsRefusedAtOnce) {
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  FileBlock& file = newtext(dir / "pipe");
  EXPECT_EQ(save(file), 214);
  EXPECT_EQ(message, "Error opening output file " + (dir / "pipe") + ": No such device or address");
  EXPECT_TRUE(notemporaries(dir));
  expectuntouched(file);
}

}  // namespace
}  // namespace ostrel
