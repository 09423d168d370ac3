/*
 * Checks how a path is taken apart, tested for use as a file name, and completed from the current
 * file's directory. The tests run tables of paths through splitname, checkname and samedir, and
 * compare the parts, the return code with its message, or the finished name. They touch no files
 * on disk.
 */
#include "files/filenames.h"

#include <gtest/gtest.h>

#include "core/editor.h"
#include "store/filering.h"
#include "testfiles.h"

namespace ostrel {
namespace {

// The last dot starts the extension unless it is the name's first character, so "a.b.c" gives
// "a.b" and ".c" while ".profile" has none. Joining the parts gives the path back, doubled slashes
// included.
TEST(SplitName, PartsOfAPath) {
  const struct {
    const char* path;
    const char* directory;
    const char* name;
    const char* extension;
  } rows[] = {
      {"/doc/letter.txt", "/doc/", "letter", ".txt"},
      {"letter.txt", "", "letter", ".txt"},
      {"a.b.c", "", "a.b", ".c"},
      {"sub/dir/README", "sub/dir/", "README", ""},
      {".profile", "", ".profile", ""},
      {"/etc/.hidden.conf", "/etc/", ".hidden", ".conf"},
      {"..", "", "..", ""},
      {"archive.tar.longextension", "", "archive.tar", ".longextension"},
      {"a//b", "a//", "b", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.path);
    NameParts parts;
    Message message;
    EXPECT_EQ(splitname(row.path, parts, message), 0);
    EXPECT_EQ(parts.drive, "");
    EXPECT_EQ(parts.directory, row.directory);
    EXPECT_EQ(parts.name, row.name);
    EXPECT_EQ(parts.extension, row.extension);
  }
}

TEST(CheckName, CodesAndMessages) {
  Editor editor;
  const std::string longname(256, 'n');
  const std::string longdir(256, 'd');
  std::string longpath;
  // Seventeen parts of 251 characters and the name make 4,271. Each part is below the limit for
  // one directory name, so only the total can be at fault.
  for (int i = 0; i < 17; ++i) longpath += std::string(250, 'p') + "/";
  longpath += "name";
  // A name of 255 characters passes and one of 256 does not. The last row gives its lengths
  // because a string built from a plain literal would end at the zero byte.
  const struct {
    std::string path;
    int code;
    std::string message;
  } rows[] = {
      {"/doc/letter.txt", 0, ""},
      {"name with blanks and \xe9", 0, ""},
      {"a.b.c", 0, ""},
      {"C:\\DOC\\LETTER.TXT", 0, ""},
      {std::string(255, 'n'), 0, ""},
      {"", 28, "No filename found"},
      {"dir/", 22, "Filename is null"},
      {"/", 22, "Filename is null"},
      {longname, 25, "Filename \"" + std::string(20, 'n') + "...\" is too long"},
      {"x/" + longdir + "/y", 23, "Directory name \"" + std::string(20, 'd') + "...\" is too long"},
      {longpath, 27, "Path too long"},
      {"what?.txt", 20, "Invalid character \"?\" in filename"},
      {"star*", 20, "Invalid character \"*\" in filename"},
      {"bad\x01name", 20, "Invalid character \"\x01\" in filename"},
      {"del\x7f", 20, "Invalid character \"\x7f\" in filename"},
      {"di*r/name", 20, "Invalid character \"*\" in path"},
      {"tab\tdir/name", 20, "Invalid character \"\t\" in path"},
      {std::string("nul\0byte", 8), 20, std::string("Invalid character \"\0\" in filename", 33)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.path);
    Message message;
    EXPECT_EQ(checkname(editor, row.path, message), row.code);
    EXPECT_EQ(message.str(), row.message);
  }
}

TEST(CheckName, ANameCutForItsMessageShowsItsCharactersTwoTo21) {
  Editor editor;
  // These 266 characters differ at the start, which shows which 20 are kept: the leading "0" is
  // dropped and the cut falls after "k". Rows made of one repeated letter cannot show that.
  const std::string name = "0123456789abcdefghijklmnopqrstuvwxyz" + std::string(230, 'z');
  Message message;
  EXPECT_EQ(checkname(editor, name, message), 25);
  EXPECT_EQ(message, "Filename \"123456789abcdefghijk...\" is too long");
}

TEST(SameDir, AnEqualsSignTakesTheCurrentFilesDirectory) {
  Editor editor;
  FileBlock* current = nullptr;
  const struct {
    const char* filename;
    const char* typed;
    const char* completed;
  } rows[] = {
      {"/doc/a.txt", "=notes.txt", "/doc/notes.txt"},
      {"rel/sub/a.txt", "=b", "rel/sub/b"},
      {"a.txt", "=b.txt", "b.txt"},
      {"/doc/a.txt", "plain.txt", "plain.txt"},
      {"", "=b.txt", "b.txt"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.typed);
    FileBlock& file = testing::addfile(editor, current, {}, row.filename);
    std::string name = row.typed;
    // Changes the name in place, and leaves it alone when it has no "=" in front.
    samedir(name, file);
    EXPECT_EQ(name, row.completed);
  }
}

}  // namespace
}  // namespace ostrel
