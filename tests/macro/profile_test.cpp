/*
 * Checks how a profile is found, trusted and run, both by runprofile directly and when EDIT opens
 * another file. A test writes a macro into a temporary directory that is also the current one,
 * sets the answer the trust question will get, runs the profile, and then reads TRUNC or the ALT
 * count to see whether its lines took effect. Answers last in two places: Once and No in the
 * editor object, Always in a store file that another editor can read. The tests of the trust rules
 * therefore count the questions as well as look at the result.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "dispatchfixture.h"
#include "keptsurroundings.h"
#include "macro/macrocommand.h"
#include "macro/profile.h"
#include "macro/trust.h"
#include "macrofiles.h"

namespace ostrel::testing {
namespace {

// A file that cannot be opened gives an empty string, which the trust test relies on to show that
// no store was written.
std::string readfile(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The two KeptVariable members are built before the constructor body runs, so they exist before it
// changes PATH and XDG_CONFIG_HOME.
class ProfileTest : public DispatchTest {
 protected:
  ProfileTest() {
    installmacros(editor);
    // Only the test's directory may hold a profile.
    ::setenv("PATH", "/nonexistent", 1);
    ::setenv("XDG_CONFIG_HOME", (directory.path() + "/config").c_str(), 1);
    // The state directories are not made here, so the first Always answer has to create them along
    // with the file.
    store = directory.path() + "/state/ostrel/trusted";
    editor.macro.trustedstore = store;
    // The answer is read when the question comes, not when the function is installed, so a test
    // may change it between runs.
    editor.macro.asktrust = [this](std::string_view question) {
      questions.emplace_back(question);
      return answer;
    };
  }

  KeptVariable path{"PATH"};
  KeptVariable config{"XDG_CONFIG_HOME"};
  MacroDirectory directory;
  std::string store;
  TrustAnswer answer = TrustAnswer::No;
  std::vector<std::string> questions;
};

// The store's keys stay SHA-256 in lower-case hexadecimal, so profiles trusted before are
// still trusted.
TEST(Sha256, TheStoresKeysAreSha256InHexadecimal) {
  EXPECT_EQ(sha256hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(sha256hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(TrustedStore, LivesInTheUsersStateDirectory) {
  KeptVariable state("XDG_STATE_HOME");
  KeptVariable home("HOME");
  Editor editor;
  ::setenv("HOME", "/home/someone", 1);
  ::setenv("XDG_STATE_HOME", "/var/state", 1);
  EXPECT_EQ(trustedstorepath(editor), "/var/state/ostrel/trusted");
  ::setenv("XDG_STATE_HOME", "relative/state", 1);
  // A relative XDG_STATE_HOME counts as unset; otherwise the store would move with the current
  // directory.
  EXPECT_EQ(trustedstorepath(editor), "/home/someone/.local/state/ostrel/trusted");
  ::unsetenv("XDG_STATE_HOME");
  EXPECT_EQ(trustedstorepath(editor), "/home/someone/.local/state/ostrel/trusted");
}

TEST_F(ProfileTest, TheNamedProfileIsTheFirstOfItsListThatExists) {
  const std::string second = directory.write("b.mac", "SET TRUNC 70\n");
  // The list is split at semicolons: missing.mac does not exist, so the second entry is taken, and
  // profilename keeps its full path.
  editor.options.profile = "missing.mac;" + second + ";c.mac";
  EXPECT_EQ(runprofile(editor, current), 0);
  EXPECT_EQ(file().trunc, 70);
  EXPECT_EQ(editor.profilename, second);
  EXPECT_TRUE(questions.empty());
}

TEST_F(ProfileTest, NoProfileIsNoError) {
  EXPECT_EQ(runprofile(editor, current), 0);
  EXPECT_TRUE(editor.profilename.empty());
  EXPECT_TRUE(messages().empty());
  EXPECT_TRUE(questions.empty());
}

TEST_F(ProfileTest, AProfileInTheConfigurationDirectoryRunsUnasked) {
  directory.write("config/ostrel/profile.mac", "SET TRUNC 71\n");
  EXPECT_EQ(runprofile(editor, current), 0);
  EXPECT_EQ(file().trunc, 71);
  EXPECT_TRUE(questions.empty());
}

TEST_F(ProfileTest, AProfileInTheCurrentDirectoryRunsOnlyWhenTrusted) {
  struct Case {
    TrustAnswer answer;
    bool runs;
    bool remembered;
  };
  const Case cases[] = {{TrustAnswer::Once, true, false},
                        {TrustAnswer::Always, true, true},
                        {TrustAnswer::No, false, false},
                        {TrustAnswer::NoAnswer, false, false}};
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    // Fresh content each round, so no earlier answer applies.
    const std::string path = directory.write("profile.mac", "SET ALT " + std::to_string(++round) + "\n");
    // Once answers and refusals are held in the editor and Always answers in the store, so all
    // three are emptied; the store check below then sees this round's entry alone.
    editor.macro.trustedonce.clear();
    editor.macro.declined.clear();
    std::remove(store.c_str());
    file().changessinceautosave = 0;
    questions.clear();
    clearmessages();
    answer = c.answer;
    // A refused profile still returns 0: it is reported as information, not as an error.
    EXPECT_EQ(runprofile(editor, current), 0);
    EXPECT_EQ(questions,
              std::vector<std::string>{"profile.mac in this directory is not trusted. Run it? (Y once, A always, N no)"});
    // SET ALT writes the round number into this counter, so the Always round leaves 2, while the
    // refused rounds 3 and 4 leave the 0 set above.
    EXPECT_EQ(file().changessinceautosave, c.runs ? round : 0);
    const std::string resolved = std::filesystem::canonical(path).string();
    if (!c.runs) {
      EXPECT_EQ(messages(), std::vector<std::string>{"I:Untrusted profile not run: " + resolved});
    }
    EXPECT_EQ(readfile(store), c.remembered ? sha256hex(readfile(path)) + " " + resolved + "\n" : "");
  }
}

TEST_F(ProfileTest, AlwaysIsRememberedUntilTheFileChanges) {
  directory.write("profile.mac", "SET TRUNC 72\n");
  answer = TrustAnswer::Always;
  runprofile(editor, current);
  struct stat status {};
  ASSERT_EQ(::stat(store.c_str(), &status), 0);
  // The store decides what runs unasked, so its owner alone may read or write it.
  EXPECT_EQ(status.st_mode & 0777, 0600u);

  // A second editor shares nothing with the first but the store file, so running unasked here
  // proves that the trust came from disk.
  Editor later;
  later.settings.consolemode = false;
  later.macro.trustedstore = store;
  int asked = 0;
  later.macro.asktrust = [&asked](std::string_view) {
    ++asked;
    return TrustAnswer::No;
  };
  FileBlock* file = nullptr;
  addfile(later, file, {"x"});
  runprofile(later, file);
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(file->trunc, 72);

  // The path is the same but the hash no longer matches the stored line, so the question returns.
  directory.write("profile.mac", "SET TRUNC 73\nPUT somewhere\n");
  Editor changed;
  changed.settings.consolemode = false;
  changed.macro.trustedstore = store;
  // The copied function still refers to the same counter, which therefore goes from 0 to 1.
  changed.macro.asktrust = later.macro.asktrust;
  FileBlock* other = nullptr;
  addfile(changed, other, {"x"});
  runprofile(changed, other);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(other->trunc, 511);
}

TEST_F(ProfileTest, EditRunsTheProfileOnTheNewFileWithoutAskingAgain) {
  directory.write("profile.mac", "SET TRUNC 66\n");
  answer = TrustAnswer::Once;
  runprofile(editor, current);
  FileBlock* first = current;
  EXPECT_EQ(first->trunc, 66);
  // Put back to 511 so that the checks below can tell that EDIT ran the profile on the new file
  // only.
  first->trunc = 511;
  EXPECT_EQ(run("EDIT other.txt"), 0);
  ASSERT_NE(current, first);
  EXPECT_EQ(current->trunc, 66);
  EXPECT_EQ(first->trunc, 511);
  EXPECT_EQ(questions.size(), 1u);
}

TEST_F(ProfileTest, AProfileDeclinedOnceIsNotAskedAboutByEdit) {
  directory.write("profile.mac", "SET TRUNC 66\n");
  answer = TrustAnswer::No;
  runprofile(editor, current);
  run("EDIT other.txt");
  EXPECT_EQ(current->trunc, 511);
  EXPECT_EQ(questions.size(), 1u);
}

TEST_F(ProfileTest, AProfileNamedWithTheOptionIsNeverQuestioned) {
  directory.write("profile.mac", "SET TRUNC 67\n");
  // The default answer is No, so a question here would leave TRUNC at 511 instead of 67.
  editor.options.profile = "profile.mac";
  runprofile(editor, current);
  EXPECT_EQ(file().trunc, 67);
  EXPECT_TRUE(questions.empty());
}

TEST_F(ProfileTest, ANamedProfileThatIsMissingLeavesEditsDefaultProfileQuestioned) {
  directory.write("profile.mac", "SET TRUNC 68\n");
  // Naming a profile does not vouch for the default one: EDIT falls back to profile.mac in the
  // current directory, asks once, and the No leaves 511.
  editor.options.profile = "missing.mac";
  runprofile(editor, current);
  EXPECT_EQ(run("EDIT other.txt"), 0);
  EXPECT_EQ(current->trunc, 511);
  EXPECT_EQ(questions.size(), 1u);
}

TEST_F(ProfileTest, AFailingProfileIsReported) {
  // The opening comment makes this a REXX program, and the fixture sets no interpreter, so
  // registration fails with 6.
  const std::string path = directory.write("rexx.mac", "/* needs REXX */\n");
  editor.options.profile = path;
  EXPECT_EQ(runprofile(editor, current), 6);
  EXPECT_EQ(messages(), std::vector<std::string>{"E:Unable to register REXX subcommand processor"});
}

// A read that fails (here the process's own memory at address 0, which the system answers
// with an I/O error) shows the input-error text with the system's reason, ending at its
// last character.
TEST_F(ProfileTest, AProfileThatCannotBeReadShowsTheSystemsReason) {
  const std::string path = directory.path() + "/unreadable.mac";
  ASSERT_EQ(::symlink("/proc/self/mem", path.c_str()), 0);
  editor.options.profile = path;
  EXPECT_EQ(runprofile(editor, current), -1);
  std::string shown;  // the message as one text, however many rows it takes
  // A bar marks the start of each message and continuation rows add none, so the single leading
  // bar expected below also proves that just one message was posted.
  for (const PostedMessage& piece : editor.messages.queue) shown += (piece.continues ? "" : "|") + piece.text;
  EXPECT_EQ(shown, "|Input error reading input file " + path + ", error is: Input/output error");
}

}  // namespace
}  // namespace ostrel::testing
