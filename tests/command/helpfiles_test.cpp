// The shipped help files against the tables: every command and every SET,
// QUERY or EXTRACT option has a help file that HELP finds in the tree's help
// folder, headed by its name and minimum abbreviation; the general help lists
// every command; no help file stands for nothing. A command added later
// without its help fails here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "../files/diskfixture.h"
#include "command/commandtable.h"
#include "command/optiontable.h"
#include "core/commandnames.h"
#include "dispatchfixture.h"
#include "files/helpcommand.h"
#include "store/linerecord.h"

namespace ostrel::testing {
namespace {

namespace fs = std::filesystem;

fs::path sourcetree() {
  const char* source = std::getenv("OSTREL_SOURCE_DIR");
  return source != nullptr ? fs::path(source) : fs::path(__FILE__).parent_path().parent_path().parent_path();
}

std::string firstline(const FileBlock& file) {
  const LineRecord* line = file.topoffile->next;
  return line == file.endoffile ? std::string() : std::string(line->text());
}

// The words the general help, EXTRACT and the option table name that are no
// command: their help files are topics of their own.
const std::set<std::string> kTopics = {"main", "TARGETS", "PREFIXES", "COMMAND", "AMPERSND"};
// Option rows that no command accepts: they name nothing to explain.
const std::set<std::string> kNoOption = {"ACTION", "EOF", "TOF", "ZZZZZZZZ"};

// The command table's rows for ?, =, * and the like are headed by the
// character itself, the others by their full name.
const CommandEntry& headingrow(std::string_view full) {
  static const std::pair<std::string_view, std::string_view> kSymbols[] = {
      {"QUESTION", "?"}, {"EQUAL", "="}, {"ASTERISK", "*"}};
  for (const auto& [name, symbol] : kSymbols) {
    if (full == name) full = symbol;
  }
  for (const CommandEntry& entry : kCommandTable) {
    if (entry.name == full) return entry;
  }
  static const CommandEntry none{"", 0, 0};
  return none;
}

std::string heading(const CommandEntry& entry) {
  const std::size_t minimum = entry.minimum > 0 ? static_cast<std::size_t>(entry.minimum) : 1;
  return std::string(entry.name) + " (" + std::string(entry.name.substr(0, minimum)) + ") -- ";
}

// An editor whose program stands in the build tree: HELP reads the tree's
// help folder, with nothing else to find.
class HelpFiles : public DispatchTest {
 protected:
  void SetUp() override {
    env.unset("OSTRELHLP");
    fs::current_path(scratch.path());
    editor.files.datadir.clear();
    editor.files.treedir = sourcetree().string();
  }
  // HELP topic from the first file; the help file shown, or nullptr.
  const FileBlock* help(const std::string& topic) {
    FileBlock* first = editor.ringhead.get();
    current = first;
    Message message;
    int position = 0;
    const int result = helpcommand(editor, topic, position, current, message);
    EXPECT_EQ(result, 0) << "HELP " << topic << ": " << message.str();
    return current != first ? current : nullptr;
  }

  Surroundings env;
  ScratchDir scratch;
};

TEST_F(HelpFiles, EveryCommandHasItsHelpFile) {
  for (const CommandEntry& entry : kCommandTable) {
    const std::string name(entry.name);
    SCOPED_TRACE(name);
    if (entry.code == commandcode::kUnknown) continue;  // ZZZZZZZZ, no command
    const HandlerRow* row = handlerrow(kHandlerTable, entry.code);
    ASSERT_NE(row, nullptr);
    if (row->wholeline) {
      // A line beginning with a target character locates: the targets' help.
      const FileBlock* shown = help("TARGETS");
      if (shown != nullptr) {
        EXPECT_TRUE(firstline(*shown).starts_with("TARGETS -- "));
      }
      continue;
    }
    const std::string full = fullname(name);
    const FileBlock* shown = help(name);
    if (shown == nullptr) continue;
    EXPECT_EQ(shown->name, full + " Help");
    const CommandEntry& headed = headingrow(full);
    ASSERT_FALSE(headed.name.empty()) << full;
    EXPECT_TRUE(firstline(*shown).starts_with(heading(headed)))
        << "the first line, " << firstline(*shown) << ", should begin " << heading(headed);
  }
}

TEST_F(HelpFiles, EveryOptionHasItsHelpFile) {
  for (const CommandEntry& entry : optionentries()) {
    const std::string name(entry.name);
    SCOPED_TRACE(name);
    if (kNoOption.contains(name)) continue;
    const std::string full = fullname(name);
    const FileBlock* shown = help(name);
    if (shown == nullptr) continue;
    EXPECT_EQ(shown->name, full + " Help");
    // CURSOR and "=" are commands too; their help is the command's.
    if (full == name && headingrow(name).name.empty()) {
      EXPECT_TRUE(firstline(*shown).starts_with(heading(entry)))
          << "the first line, " << firstline(*shown) << ", should begin " << heading(entry);
    }
  }
}

TEST_F(HelpFiles, TheGeneralHelpAndTheTopics) {
  const FileBlock* general = help("");
  ASSERT_NE(general, nullptr);
  EXPECT_EQ(general->name, "Editor General Help");
  EXPECT_TRUE(firstline(*general).starts_with("Ostrel general help"));
  for (const char* topic : {"TARGETS", "PREFIXES", "COMMAND", "&"}) {
    SCOPED_TRACE(topic);
    EXPECT_NE(help(topic), nullptr);
  }
}

TEST_F(HelpFiles, TheGeneralHelpListsEveryCommand) {
  std::ifstream in(sourcetree() / "help" / "main.hlp");
  std::set<std::string> listed;
  for (std::string line; std::getline(in, line);) {
    // "  CHANGE    C      change a string ...": the name, then its abbreviation.
    if (line.size() < 3 || line.compare(0, 2, "  ") != 0 || line[2] == ' ') continue;
    const std::size_t end = line.find(' ', 2);
    const std::size_t abbreviation = line.find_first_not_of(' ', end);
    if (end == std::string::npos || abbreviation == std::string::npos) continue;
    listed.insert(line.substr(2, end - 2) + " " + line.substr(abbreviation, line.find(' ', abbreviation) - abbreviation));
  }
  for (const CommandEntry& entry : kCommandTable) {
    if (entry.code == commandcode::kUnknown || handlerrow(kHandlerTable, entry.code)->wholeline) continue;
    const std::string wanted = heading(entry).substr(0, heading(entry).find(" -- "));
    // "CHANGE (C)" is listed as "CHANGE C".
    std::string plain = wanted;
    plain.erase(plain.find(" (") + 1, 1);
    plain.pop_back();
    EXPECT_TRUE(listed.contains(plain)) << "main.hlp does not list " << plain;
  }
}

TEST_F(HelpFiles, EveryHelpFileStandsForSomething) {
  std::set<std::string> named(kTopics);
  for (const CommandEntry& entry : kCommandTable) named.insert(fullname(entry.name));
  for (const CommandEntry& entry : optionentries()) named.insert(fullname(entry.name));
  for (const auto& file : fs::directory_iterator(sourcetree() / "help")) {
    SCOPED_TRACE(file.path().string());
    EXPECT_EQ(file.path().extension(), ".hlp");
    EXPECT_TRUE(named.contains(file.path().stem().string()));
  }
}

TEST_F(HelpFiles, HAndCommandHelpReachTheCommand) {
  EXPECT_EQ(run("H Q"), 0);
  EXPECT_EQ(current->name, "QUERY Help");
  EXPECT_EQ(run("COMMAND HELP"), 0);
  EXPECT_EQ(current->name, "Editor General Help");
  EXPECT_EQ(run("h  C"), 0);
  EXPECT_EQ(current->name, "CHANGE Help");
}

}  // namespace
}  // namespace ostrel::testing
