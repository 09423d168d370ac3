// Key-script cases: one directory per case under tests/keys/<feature>/<case>/,
// run through the same start-up path as the program with a memory display
// and a keyboard that types the case's keys.
//
//   keys     the keystrokes: characters as typed, <name> for a key of the
//            key-name table with an optional shift-, ctrl- or alt- in front
//            (<enter>, <f3>, <ctrl-cursorright>); line ends are not keys
//   in       the bytes of the edited file (absent: a new file)
//   profile  the profile macro
//   out      the expected lines of the edited file in memory at the end
//   disk     the expected bytes of the edited file on disk at the end
//   screen   "row|text" lines: those rows of the last screen shown (trailing
//            blanks not compared)
//   msgs     the messages posted, in order, "E:" or "I:" in front
//   exit     the expected exit code (the editor must have ended)
//   size     "rows columns" of the screen (25 80 when absent)
//   utf8     present: the locale is UTF-8, and a UTF-8 character in keys is
//            typed as the terminal types it (its code page 437 byte, or none,
//            and its code point)
//
// After every turn (each wait for a key) every file must pass the line
// store's invariant check and the cursor must lie on the screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/codepages.h"
#include "core/textcolumns.h"
#include "devices/keyboardport.h"
#include "devices/keynames.h"
#include "devices/memorydisplay.h"
#include "devices/pckeys.h"
#include "core/editor.h"
#include "session/session.h"
#include "store/fileblock.h"
#include "store/linestore.h"
#include "keptsurroundings.h"
#include "testfiles.h"

namespace ostrel {
namespace {

namespace fs = std::filesystem;
using testing::KeptFolder;

constexpr const char* kEditedFile = "test.txt";

fs::path casesroot() {
  if (const char* source = std::getenv("OSTREL_SOURCE_DIR")) return fs::path(source) / "tests" / "keys";
  return fs::path(__FILE__).parent_path().parent_path() / "keys";
}

std::vector<fs::path> findcases() {
  std::vector<fs::path> cases;
  const fs::path root = casesroot();
  std::error_code error;
  if (!fs::is_directory(root, error)) return cases;
  for (const auto& entry : fs::recursive_directory_iterator(root, error)) {
    if (entry.is_regular_file() && entry.path().filename() == "keys") cases.push_back(entry.path().parent_path());
  }
  std::sort(cases.begin(), cases.end());
  return cases;
}

std::optional<std::string> readfile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> splitlines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  std::istringstream in(text);
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

std::string rtrimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The keystroke a named key gives in a shift state, as the keyboard
// delivers it; false when the keyboard cannot deliver it.
bool namedkey(std::string name, KeyStroke& stroke) {
  ShiftIndex state = ShiftIndex::Plain;
  const struct {
    const char* prefix;
    ShiftIndex state;
  } prefixes[] = {{"shift-", ShiftIndex::Shift}, {"ctrl-", ShiftIndex::Ctrl}, {"alt-", ShiftIndex::Alt}};
  for (const auto& p : prefixes) {
    if (name.rfind(p.prefix, 0) == 0) {
      state = p.state;
      name.erase(0, std::string(p.prefix).size());
      break;
    }
  }
  const KeyNameRow* row = findkeyname(name);
  if (row == nullptr) return false;
  const KeyDelivery delivered = row->states[static_cast<std::size_t>(state)];
  const KeyDelivery plain = row->states[0];
  switch (delivered.kind) {
    case KeyKind::Scan:
      stroke = {0, delivered.value};
      return true;
    case KeyKind::Character: {
      // The character comes with the scan code of its key.
      uint8_t scan = plain.kind == KeyKind::Character ? pc::scanofcharacter(plain.value) : plain.value;
      if (scan == 0) scan = pc::scanofcharacter(delivered.value);
      stroke = {delivered.value, scan};
      return true;
    }
    default:
      return false;
  }
}

// The keys file as keystrokes, or the reason it cannot be read.
std::optional<std::string> parsekeys(const std::string& text, std::vector<KeyStroke>& keys, bool utf8) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n' || c == '\r') continue;
    if (utf8 && static_cast<unsigned char>(c) >= 0x80) {
      const Decoded typed = decodeutf8(text, i);
      if (!typed.valid) return "keys hold a byte that is not UTF-8";
      const std::optional<uint8_t> cp437 = byteofchar(CodePage::Cp437, typed.code);
      keys.push_back(KeyStroke{cp437.value_or(0), 0, false, typed.code});
      i += static_cast<std::size_t>(typed.length) - 1;
      continue;
    }
    if (c == '<') {
      const std::size_t end = text.find('>', i + 1);
      if (end != std::string::npos && end > i + 1) {
        const std::string name = text.substr(i + 1, end - i - 1);
        if (name.find_first_of(" <\n") == std::string::npos) {
          KeyStroke stroke;
          if (!namedkey(name, stroke)) return "no such key, or not one the keyboard delivers: <" + name + ">";
          keys.push_back(stroke);
          i = end;
          continue;
        }
      }
    }
    keys.push_back(pc::typed(static_cast<uint8_t>(c)));
  }
  return std::nullopt;
}

struct OutOfKeys {};

// Types the case's keys; at every wait for a key it checks what must hold
// after every turn. Once the keys are used up the case is over.
class CaseKeyboard : public KeyboardPort {
 public:
  CaseKeyboard(Editor& editor, std::vector<KeyStroke> keys) : editor_(editor), keys_(keys.begin(), keys.end()) {}

  std::optional<KeyStroke> poll(int) override {
    checkturn();
    if (keys_.empty()) throw OutOfKeys{};
    const KeyStroke key = keys_.front();
    keys_.pop_front();
    return key;
  }
  ShiftState shiftstate() const override { return {}; }

  std::vector<std::string> faults;

 private:
  void checkturn() {
    for (const FileBlock* file = editor_.ringhead.get(); file != nullptr; file = file->nextfile.get()) {
      const std::string broken = checkfile(*file);
      if (!broken.empty()) faults.push_back("line store: " + broken);
    }
    if (const DisplayRecord* d = editor_.devices.display.get()) {
      if (!d->inside(d->cursorrow, d->cursorcolumn)) faults.push_back("the cursor left the screen");
    }
  }

  Editor& editor_;
  std::deque<KeyStroke> keys_;
};

// The working folder of one case, left again at the end.
class CaseFolder {
 public:
  CaseFolder() {
    std::string pattern = (fs::temp_directory_path() / "ostrel-keys.XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    entered_.emplace(path_);
  }
  ~CaseFolder() {
    entered_.reset();
    std::error_code error;
    fs::remove_all(path_, error);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
  std::optional<KeptFolder> entered_;
};

std::string casename(const fs::path& dir) {
  std::string name = fs::relative(dir, casesroot()).string();
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

class KeyScript : public ::testing::TestWithParam<fs::path> {};

TEST_P(KeyScript, Runs) {
  const fs::path dir = GetParam();
  const auto file = [&](const char* name) { return readfile(dir / name); };

  std::vector<KeyStroke> keys;
  const bool utf8 = file("utf8").has_value();
  if (const auto reason = parsekeys(file("keys").value_or(""), keys, utf8)) {
    FAIL() << *reason;
  }
  int rows = 25;
  int columns = 80;
  if (const auto size = file("size")) std::istringstream(*size) >> rows >> columns;

  CaseFolder folder;
  if (const auto in = file("in")) {
    std::ofstream(folder.path() / kEditedFile, std::ios::binary) << *in;
  }
  Editor editor;
  editor.devices.utf8locale = utf8;
  editor.options.filename = kEditedFile;
  editor.options.logo = false;
  if (const auto profile = file("profile")) {
    std::ofstream(folder.path() / "profile.mac", std::ios::binary) << *profile;
    editor.options.profile = (folder.path() / "profile.mac").string();
  } else {
    editor.options.profile = "no-such-profile-for-key-scripts.mac";
  }
  std::vector<std::string> posted;
  editor.messages.onpost = [&posted](bool error, std::string_view text) {
    posted.push_back((error ? "E:" : "I:") + std::string(text));
  };

  MemoryDisplay display(rows, columns);
  CaseKeyboard keyboard(editor, std::move(keys));
  std::optional<int> exitcode;
  try {
    exitcode = runsession(editor, display, keyboard);
  } catch (const OutOfKeys&) {
    // Still editing when the keys ran out.
  }

  for (const std::string& fault : keyboard.faults) ADD_FAILURE() << fault;
  if (const auto want = file("exit")) {
    ASSERT_TRUE(exitcode.has_value()) << "the editor was still running when the keys ran out";
    EXPECT_EQ(*exitcode, std::stoi(*want));
  }
  if (const auto want = file("out")) {
    ASSERT_NE(editor.ringhead, nullptr) << "no file is left in the ring";
    EXPECT_EQ(testing::linesof(*editor.ringhead), splitlines(*want));
  }
  if (const auto want = file("disk")) {
    EXPECT_EQ(readfile(folder.path() / kEditedFile).value_or("(no file)"), *want);
  }
  if (const auto want = file("screen")) {
    for (const std::string& line : splitlines(*want)) {
      const std::size_t bar = line.find('|');
      ASSERT_NE(bar, std::string::npos) << "screen line without a row: " << line;
      const int row = std::stoi(line.substr(0, bar));
      SCOPED_TRACE("row " + std::to_string(row));
      ASSERT_LT(row, display.shownrows);
      EXPECT_EQ(rtrimmed(display.rowtext(row)), rtrimmed(line.substr(bar + 1)));
    }
  }
  if (const auto want = file("msgs")) {
    EXPECT_EQ(posted, splitlines(*want));
  }
}

// A suite that finds no case has tested nothing: that is a failure, not a
// pass (a moved folder, a wrong OSTREL_SOURCE_DIR).
TEST(KeyScriptCases, TheCasesFolderIsFoundAndHoldsCases) {
  const fs::path root = casesroot();
  std::error_code error;
  ASSERT_TRUE(fs::is_directory(root, error)) << "the key-script cases folder is not found: " << root;
  EXPECT_FALSE(findcases().empty()) << "no key-script case (a folder with a keys file) under " << root;
}

INSTANTIATE_TEST_SUITE_P(Cases, KeyScript, ::testing::ValuesIn(findcases()),
                         [](const ::testing::TestParamInfo<fs::path>& info) { return casename(info.param); });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(KeyScript);

}  // namespace
}  // namespace ostrel
