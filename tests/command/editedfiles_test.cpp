// Real-shaped files, each edited on one line with the commands a user types and saved: the
// bytes on disk change only where the edit did.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../files/diskfixture.h"
#include "dispatchfixture.h"
#include "files/startupload.h"
#include "store/fileblock.h"

namespace ostrel::testing {
namespace {

class EditedFiles : public DispatchTest {};

// Each case goes the whole way from disk to disk: write the bytes, load them, run the commands,
// save with FILE and compare the complete file. Tabs, trailing blanks, CR LF ends, a mark or a
// missing last newline would show up as a difference if the save altered them.
TEST_F(EditedFiles, OneLineEditedKeepsEveryByteTheEditDidNotTouch) {
  const std::string minified =
      "!function(e,t){\"use strict\";var n={};function r(o){if(n[o])return n[o].exports;var i=n[o]={exports:{}};"
      "return e[o].call(i.exports,i,i.exports,r),i.exports}r.m=e,r.c=n,r.d=function(e,t,n){r.o(e,t)||"
      "Object.defineProperty(e,t,{enumerable:!0,get:n})},r.r=function(e){\"undefined\"!=typeof Symbol&&"
      "Symbol.toStringTag&&Object.defineProperty(e,Symbol.toStringTag,{value:\"Module\"})},r.p=\"\",r(r.s=0)}"
      "([function(e,t){e.exports=\"ok\"}]);";
  // Three times that: a line of more than a thousand characters.
  const std::string longline = minified + minified + minified;
  std::string upper = longline;
  // find gives the first of the three copies, so the expected text has one change only, as CHANGE
  // without further operands is expected to make. Both strings have 10 characters, so nothing
  // after them moves.
  upper.replace(upper.find("use strict"), 10, "USE STRICT");
  // The commands run in order on the loaded file, and written is the whole file expected on disk
  // afterwards, not just the edited line.
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> commands;
    std::string written;
    bool utf8 = true;  // loaded as UTF-8 text (else byte by byte)
  };
  // The Latin-1 literals are split after \xDF because a hex escape takes every hex digit that
  // follows, and the "e" would become part of it. That row is also the one that turns utf8 off.
  const Case cases[] = {
      {"a minified JS line", longline + "\n", {":1", "CHANGE /use strict/USE STRICT/"}, upper + "\n"},
      {"a TSV row", "# code\tcoordinates\tTZ\nDE\t+5230+01322\tEurope/Berlin\nFR\t+4852+00220\tEurope/Paris\n",
       {":3", "CHANGE /Paris/Paris2/"},
       "# code\tcoordinates\tTZ\nDE\t+5230+01322\tEurope/Berlin\nFR\t+4852+00220\tEurope/Paris2\n"},
      {"a TSV row's first field", "FR\t+4852+00220\tEurope/Paris\n", {":1", "CHANGE /FR/FRA/"},
       "FRA\t+4852+00220\tEurope/Paris\n"},
      {"a Makefile recipe", "prog: main.o util.o\n\t$(CC) $(LDFLAGS) -o $@ $^\t# link\n", {":2", "CHANGE /LDFLAGS/LDFLAGS -s/"},
       "prog: main.o util.o\n\t$(CC) $(LDFLAGS -s) -o $@ $^\t# link\n"},
      {"a C line with inner tabs and trailing blanks", "static int\tcount;\t\t/* lines read */  \r\nint\tx;\r\n",
       {":1", "CHANGE /count/total/"}, "static int\ttotal;\t\t/* lines read */  \r\nint\tx;\r\n"},
      {"a C line shortened", "#define\tLIMIT\t1024\t/* bytes */\n", {":1", "CHANGE /1024/64/"},
       "#define\tLIMIT\t64\t/* bytes */\n"},
      {"a file with a byte-order mark, its first line", "\xEF\xBB\xBFname,value\r\nalpha,1\r\n", {":1", "CHANGE /name/key/"},
       "\xEF\xBB\xBFkey,value\r\nalpha,1\r\n"},
      {"a file with a byte-order mark, another line", "\xEF\xBB\xBFname,value\r\nalpha,1", {":2", "CHANGE /1/2/"},
       "\xEF\xBB\xBFname,value\r\nalpha,2"},
      {"a Latin-1 text left as bytes", "Gr\xFC\xDF" "e\taus\tK\xF6ln\nStra\xDF" "e\t12\n", {":1", "CHANGE /aus/nach/"},
       "Gr\xFC\xDF" "e\tnach\tK\xF6ln\nStra\xDF" "e\t12\n", false},
      {"a byte-order mark taken away", "\xEF\xBB\xBFx\n", {"SET ENCODING UTF8 NOBOM"}, "x\n"},
      {"a byte-order mark added", "x\n", {"SET ENCODING UTF8 BOM"}, "\xEF\xBB\xBFx\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    const std::string name = dir / "file.txt";
    writebytes(name, c.bytes);
    // Set before the load, because the encoding expected right after it is for a UTF-8 locale.
    editor.devices.utf8locale = true;
    // A failed load ends the whole test, since the steps below would then edit some other file.
    ASSERT_EQ(loadstartfile(editor, current, name), 0);
    EXPECT_EQ(isutf8(current->encoding), c.utf8);
    for (const std::string& command : c.commands) EXPECT_EQ(run(command), 0) << command << ": " << lastmessage();
    EXPECT_EQ(run("FILE"), 0) << lastmessage();
    EXPECT_EQ(readbytes(name), c.written);
  }
}

}  // namespace
}  // namespace ostrel::testing
