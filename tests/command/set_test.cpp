/*
 * Runs SET and related commands through the dispatch fixture and checks the state they change as
 * well as the messages they leave. Refused commands are held against a text snapshot of the
 * settings, while accepted ones are checked field by field in the file, the editor, the key
 * definitions or the attached screen. The rows of a table share one fixture object, so a later row
 * starts from what the earlier ones left, and several expected values depend on that order.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "core/returncodes.h"
#include "command/synonyms.h"
#include "prefix/prefixtable.h"
#include "dispatchfixture.h"
#include "screen/functionkeys.h"
#include "screen/layout.h"
#include "store/filering.h"
#include "screen/logicalscreen.h"

namespace ostrel::testing {
namespace {

// Every setting SET can change, as one text, so a refused command can be
// shown to have changed none of them.
std::string settingsof(const Editor& editor, const FileBlock& file) {
  // The text is only compared with another one from this function, so it needs no labels. A new
  // setting has to be written here as well before the refusal test can notice a change to it.
  std::ostringstream out;
  out << file.casemixed << file.caseignore << ' ' << file.trunc << ' ' << file.zoneleft << ' '
      << file.zoneright << ' ' << file.verifystart << ' ' << file.verifyend << ' ' << file.vershift << ' '
      << file.hex << file.image << file.rewrite << file.number << file.stream << file.wrap << file.readonly << ' '
      << file.autosaveinterval << ' ' << file.changessinceautosave << ' ' << file.changessincesave << ' '
      << file.name << ' ' << file.tabcount << ':';
  for (int i = 0; i < file.tabcount; ++i) out << file.tabstops[static_cast<std::size_t>(i)] << ',';
  // Prefix storage enters as present or absent; what it holds is not written.
  out << ' ' << file.dspf << ' ' << file.prefix << file.prefixright << bool(file.prefixstorage) << ' ';
  for (int16_t colour : file.colours) out << colour << ',';
  // Going through all the slots also catches a refused command that altered a key other than the
  // one it named.
  for (int slot = 0; slot < kKeyDefinitions; ++slot) out << getdef(file, slot) << '|';
  const Settings& s = editor.settings;
  out << ' ' << s.linend << s.linendchar << s.linendremembered << s.msgmode << s.msgimmediate << s.pause
      << s.sound << s.cmdlinetop << static_cast<int>(s.enter) << s.entercommand << ' '
      << int(editor.attributes.error) << ',' << int(editor.attributes.message) << ','
      << int(editor.attributes.background) << ' ' << editor.command.usersynonyms.size();
  // Rows for the current line, scale and tab line are kept with the screen, not the file. When
  // screenof finds no screen, that part is left out of the text.
  if (const LogicalScreen* screen = screenof(file.screenchain)) {
    const ViewState& view = screen->view;
    out << ' ' << static_cast<int>(view.curline.kind) << view.curline.number << view.scaleon
        << static_cast<int>(view.scale.kind) << view.scale.number << view.tablineon
        << static_cast<int>(view.tabline.kind) << view.tabline.number;
  }
  return out.str();
}

// Adds one attached screen to the dispatch fixture, so commands that place rows or lay the screen
// out have something to work on.
class SetTest : public DispatchTest {
 protected:
  SetTest() {
    // The editor owns the screen and the member only borrows it. The object lives on the heap, so
    // the pointer stays good if the vector of screens grows.
    editor.screens.push_back(std::make_unique<LogicalScreen>());
    screen = editor.screens.back().get();
    // Rows 0 to 24 and a last column of 79 make a screen of 25 by 80. The row numbers expected in
    // the tests below are worked out from these bounds, so changing them here changes those too.
    screen->toprow = 0;
    screen->bottomrow = 24;
    screen->rightcolumn = 79;
    attachscreen(*screen, file());
    setupscreen(*screen);
  }
  LogicalScreen* screen = nullptr;
};

TEST_F(SetTest, RefusedOperandsLeaveEverySettingAsItWas) {
  struct Case {
    const char* command;
    int result;
    const char* message;
  };
  // Several rows put a good operand before the bad one, as in "SET TABS 5 512" or "SET COLOR * RED
  // PURPLE". They pass only if the handler reads all its operands before it stores anything.
  // Messages may echo an operand in upper case, x1 as X1, but SET PF repeats it as typed, in
  // keeping with its definitions, which keep their case.
  const Case cases[] = {
      {"SET", 5, "Unknown SET command"},
      {"SET FOO", 5, "Unknown SET command"},
      {"SET SIZE 10", 5, "Unknown SET command"},
      {"SET S 1", 5, "Unknown SET command"},
      {"SET CASE X", 5, "Case must be set to Upper or Mixed"},
      {"SET CASE", 5, "Case must be set to Upper or Mixed"},
      {"SET TRUNC", 5, "No truncation value supplied"},
      {"SET TRUNC 0", 5, "Truncation value out of range (1-255)"},
      {"SET TRUNC 600", 5, "Truncation value out of range (1-255)"},
      {"SET TRUNC x1", 5, "Not a valid number: X1"},
      {"SET ZONE", 5, "No zone supplied"},
      {"SET ZONE 10", 5, "Right zone not supplied"},
      {"SET ZONE 0 10", 5, "Left zone out of range"},
      {"SET ZONE 20 10", 5, "Left zone cannot be to the right of right zone"},
      {"SET ZONE 5 -1", 5, "Not a valid number: -1"},
      {"SET VERIFY", 5, "No verify supplied"},
      {"SET VERIFY 5", 5, "Verify end not supplied"},
      {"SET VERIFY 0 10", 5, "Verify start out of range"},
      {"SET VERIFY 20 10", 5, "Verify start cannot be greater than verify end"},
      {"SET VERIFY 10 600", 5, "Verify end out of range"},
      {"SET TABS", 5, "You must specify at least one tab value"},
      {"SET TABS 0", 5, "Tab value \"0\" is out of range (1-511)"},
      {"SET TABS 5 512", 5, "Tab value \"512\" is out of range (1-511)"},
      {"SET TABS 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29", 5,
       "Too many tabs specified"},
      {"SET FNAME", 5, "No filename supplied"},
      {"SET AUTOSAVE 0", 5, "AUTOSAVE value must be greater than zero"},
      {"SET AUTOSAVE ON", 5, "Not a valid number: ON"},
      {"SET ALT", 5, "No ALT count supplied"},
      {"SET HEX YES", 5, "HEX setting must be ON or OFF"},
      {"SET HEX O", 5, "HEX setting must be ON or OFF"},
      {"SET IMAGE", 5, "IMage setting must be ON or OFF"},
      {"SET REWRITE YES", 5, "REWrite setting must be ON or OFF"},
      {"SET NUMBER OF", 5, "Number setting must be ON or OFF"},
      {"SET STREAM 1", 5, "Stream setting must be ON or OFF"},
      {"SET WRAP ONN", 5, "Wrap setting must be ON or OFF"},
      {"SET READONLY", 5, "Readonly setting must be ON or OFF"},
      {"SET CURLINE", 5, "Operand missing"},
      {"SET CURLINE 1", 5, "Current line value \"1\" is not in file area of screen"},
      {"SET CURLINE M+x", 5, "Not a decimal number: +X"},
      {"SET SCALE", 5, "Scale must be set ON or OFF"},
      {"SET SCALE ON 25", 5, "Scale value \"25\" is not in file area of screen"},
      {"SET TABLINE UP", 5, "Tab line must be set ON or OFF"},
      {"SET TABLINE OFF +1", 5, "Tab line value \"+1\" is not in file area of screen"},
      {"SET PREFIX", 5, "Prefix setting must be ON, OFF or Synonym"},
      {"SET PREFIX MAYBE", 5, "Prefix setting must be ON, OFF or Synonym"},
      {"SET PREFIX SYNONYM", 5, "New name not supplied"},
      {"SET PREFIX S X", 5, "Old name not supplied"},
      {"SET PREFIX SYN X QQ", 5, "Old name not found"},
      {"SET PREFIX SYN X SCALES", 5, "Old name is too long"},
      {"SET CMDLINE MIDDLE", 5, "CMDline setting must be Top or Bottom"},
      {"SET COLOR", 5, "No screen area supplied on SET COLOR command"},
      {"SET COLOR SKY RED", 5, "Unknown screen area on SET COLOR command"},
      {"SET COLOR CURLINE PURPLE", 5, "Unknown color: PURPLE"},
      {"SET COLOR * RED PURPLE", 5, "Unknown color: PURPLE"},
      {"SET PF", 5, "You must supply a function key number"},
      {"SET PF 41", 5, "Function key number must be between 1 and 40"},
      {"SET PF 0 TOP", 5, "Function key number must be between 1 and 40"},
      {"SET PF x TOP", 5, "Not a valid number: x"},
      {"SET PGUP", 5, "PgUp/PgDn must be Half or Page"},
      {"SET PGDN QUARTER", 5, "PgUp/PgDn must be Half or Page: QUARTER"},
      {"SET DSPF", 5, "DSPF must be set ON or OFF"},
      {"SET DSPF ON 41", 5, "DSPF start function key must be in range 1-40"},
      {"SET LINEND", 5, "LINEND must be set ON or OFF"},
      {"SET LINEND ON ##", 5, "LINEND must be a single character"},
      {"SET MSGMODE", 5, "MSGMode must be ON or OFF"},
      {"SET MSGMODE ON SOON", 5, "Unrecognized operand"},
      {"SET PAUSE MAYBE", 5, "Pause setting must be ON or OFF"},
      {"SET SOUND O", 5, "Sound setting must be ON or OFF"},
      {"SET SYNONYM", 5, "New name not supplied"},
      {"SET SYNONYM ABCDEFGHIJ TOP", 5, "New name is too long"},
      {"SET SYNONYM AB", 5, "Old name not supplied"},
      {"SET SYNONYM AB 3", 5, "Old name not supplied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    clearmessages();
    // Taken anew for each row, so a change is blamed on the command that made it.
    const std::string before = settingsof(editor, file());
    EXPECT_EQ(run(c.command), c.result);
    EXPECT_EQ(messages(), std::vector<std::string>{std::string("E:") + c.message});
    EXPECT_EQ(settingsof(editor, file()), before);
    EXPECT_EQ(line, c.command);
  }
}

TEST_F(SetTest, FileSettingsTakeTheirOperands) {
  struct Case {
    const char* command;
    std::function<bool(const FileBlock&)> holds;
  };
  // Rows build on one another. "SET CASE mixed" finds caseignore still on from the row above. "SET
  // TRUNC 300" pulls the right zone in to 300, and "SET TRUNC *" then raises the truncation to 511
  // without moving the zone back out. "SET ALT 3" sets only the first of the two counts. A plain
  // "SET PREFIX ON" puts the prefix on the left even though it was on the right before, and gets
  // back the storage that OFF gave up.
  const Case cases[] = {
      {"SET CASE U I", [](const FileBlock& f) { return !f.casemixed && f.caseignore; }},
      {"SET CASE mixed", [](const FileBlock& f) { return f.casemixed && f.caseignore; }},
      {"SET CASE M R", [](const FileBlock& f) { return f.casemixed && !f.caseignore; }},
      {"SET TRUNC 300", [](const FileBlock& f) { return f.trunc == 300 && f.zoneright == 300; }},
      {"SET TRUNC *", [](const FileBlock& f) { return f.trunc == 511 && f.zoneright == 300; }},
      {"SET ZONE * *", [](const FileBlock& f) { return f.zoneleft == 1 && f.zoneright == 511; }},
      {"SET ZONE 5 60", [](const FileBlock& f) { return f.zoneleft == 5 && f.zoneright == 60; }},
      {"SET VERIFY ON", [](const FileBlock& f) { return f.verifystart == 1 && f.verifyend == 511; }},
      {"SET VERIFY OFF 10 *", [](const FileBlock& f) { return f.verifystart == 10 && f.verifyend == 511; }},
      {"SET VERIFY * 40", [](const FileBlock& f) { return f.verifystart == 1 && f.verifyend == 40; }},
      {"SET TABS 20 10 30 10", [](const FileBlock& f) {
         // Tab stops are stored in rising order and duplicates are kept, so 20 10 30 10 becomes 10
         // 10 20 30 with a count of 4.
         return f.tabcount == 4 && f.tabstops[0] == 10 && f.tabstops[1] == 10 && f.tabstops[2] == 20 &&
                f.tabstops[3] == 30;
       }},
      {"SET TABS 7   ", [](const FileBlock& f) { return f.tabcount == 1 && f.tabstops[0] == 7; }},
      {"SET HEX on", [](const FileBlock& f) { return f.hex; }},
      {"SET IMAGE OFF", [](const FileBlock& f) { return !f.image; }},
      {"SET REWRITE ON", [](const FileBlock& f) { return f.rewrite; }},
      {"rew off", [](const FileBlock& f) { return !f.rewrite; }},
      {"SET NUMBER OFF", [](const FileBlock& f) { return !f.number; }},
      {"SET STREAM ON", [](const FileBlock& f) { return f.stream; }},
      {"SET WRAP ON", [](const FileBlock& f) { return f.wrap; }},
      {"SET AUTOSAVE 20", [](const FileBlock& f) { return f.autosaveinterval == 20; }},
      {"SET AUTOSAVE", [](const FileBlock& f) { return f.autosaveinterval == 1; }},
      {"SET AUTOSAVE off", [](const FileBlock& f) { return f.autosaveinterval == 32767; }},
      {"SET ALT 3", [](const FileBlock& f) { return f.changessinceautosave == 3 && f.changessincesave == 0; }},
      {"SET ALT 4 7", [](const FileBlock& f) { return f.changessinceautosave == 4 && f.changessincesave == 7; }},
      {"SET ALT 0 0", [](const FileBlock& f) { return !f.changed(); }},
      {"SET FNAME New.Txt", [](const FileBlock& f) { return f.name == "New.Txt"; }},
      {"SET PREFIX ON RIGHT", [](const FileBlock& f) { return f.prefix && f.prefixright; }},
      {"SET PREFIX OFF", [](const FileBlock& f) { return !f.prefix && !f.prefixstorage; }},
      {"SET PREFIX ON", [](const FileBlock& f) { return f.prefix && !f.prefixright && f.prefixstorage; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    clearmessages();
    EXPECT_EQ(run(c.command), 0);
    // An accepted command may still speak, as SET TRUNC does when it moves a zone, but only with
    // messages marked I.
    for (const std::string& message : messages()) EXPECT_EQ(message[0], 'I') << message;
    EXPECT_TRUE(c.holds(file()));
    EXPECT_EQ(line, "");
  }
}

TEST_F(SetTest, TruncAdjustsTheZonesAndSaysSo) {
  // Only the right zone lies beyond the new truncation of 50, so 1 72 becomes 1 50.
  run("SET ZONE 1 72");
  EXPECT_EQ(run("SET TRUNC 50"), 0);
  EXPECT_EQ(file().zoneleft, 1);
  EXPECT_EQ(file().zoneright, 50);
  EXPECT_EQ(messages(), std::vector<std::string>{"I:Zone(s) adjusted to truncation column"});
  // Truncation has to be widened first, because zones of 60 and 72 would be refused while it is
  // 50. Cutting it back to 50 then pulls both zones to that column.
  run("SET TRUNC 511");
  run("SET ZONE 60 72");
  clearmessages();
  EXPECT_EQ(run("SET TRUNC 50"), 0);
  EXPECT_EQ(file().zoneleft, 50);
  EXPECT_EQ(file().zoneright, 50);
  clearmessages();
  // With truncation at 50, a left zone of 40 passes and the right one of 60 is refused. In the
  // next command both are too far right, and the left one is reported. 513 lies beyond the largest
  // column, 511, and that is reported ahead of the truncation.
  EXPECT_EQ(run("SET ZONE 40 60"), 5);
  EXPECT_EQ(lastmessage(), "E:Right zone cannot be to the right of truncation column");
  EXPECT_EQ(run("SET ZONE 60 70"), 5);
  EXPECT_EQ(lastmessage(), "E:Left zone cannot be to the right of truncation column");
  EXPECT_EQ(run("SET ZONE 513 520"), 5);
  EXPECT_EQ(lastmessage(), "E:Left zone out of range");
}

TEST_F(SetTest, ABadSecondCaseWordKeepsTheFirst) {
  // The first word is stored before the second is read, so this refusal does change a setting and
  // cannot stand in the table of refusals above.
  EXPECT_EQ(run("SET CASE UPPER SIDEWAYS"), 5);
  EXPECT_EQ(lastmessage(), "E:Case must be set to Respect or Ignore");
  EXPECT_FALSE(file().casemixed);
}

TEST_F(SetTest, ReadonlyOffWarnsWhenTheFileWasReadOnly) {
  run("SET READONLY ON");
  EXPECT_TRUE(file().readonly);
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(run("SET READONLY OFF"), 0);
  EXPECT_FALSE(file().readonly);
  // The warning is marked E: although the command returns 0, so a caller cannot take that mark
  // alone for a refusal.
  EXPECT_EQ(messages(), std::vector<std::string>{"E:WARNING: Read-only file now writable."});
  clearmessages();
  // The file is already writable, so nothing changes and no warning is due.
  run("SET READONLY OFF");
  EXPECT_TRUE(messages().empty());
}

TEST_F(SetTest, FnameRefusesANameAnotherFileHas) {
  FileBlock* first = current;
  addfile(editor, current, {}, "Other.txt");
  // addfile moved current to the new file; without this line the command would rename Other.txt to
  // its own name.
  current = first;
  EXPECT_EQ(run("SET FNAME Other.txt"), 5);
  EXPECT_EQ(lastmessage(), "E:File Other.txt is already in memory");
  EXPECT_EQ(file().name, "test.txt");
  EXPECT_EQ(run("SET FNAME other.txt"), 0);  // names are compared byte for byte
  // A name that cannot be used returns 20, not the 5 given for a name already taken, and the old
  // name stays.
  EXPECT_EQ(run("SET FNAME bad?name"), 20);
  EXPECT_EQ(file().name, "other.txt");
}

TEST_F(SetTest, FileSettingsBelongToOneFile) {
  FileBlock* first = current;
  // The new file becomes current, so both commands below act on it and first has to keep its
  // defaults of 511 and eight tab stops.
  addfile(editor, current, {}, "second.txt");
  run("SET TRUNC 72");
  run("SET TABS 5 15");
  EXPECT_EQ(first->trunc, 511);
  EXPECT_EQ(first->tabcount, 8);
  EXPECT_EQ(current->trunc, 72);
}

TEST_F(SetTest, ScreenRowsAreCheckedAgainstTheFileArea) {
  EXPECT_EQ(run("SET CURLINE M"), 0);
  // The middle of 25 rows is 0 + 25 / 2 = 12. "+4" is then counted from the top row 0, and "-3"
  // from the bottom row 24, which gives 21.
  EXPECT_EQ(screen->currentrow, 12);
  EXPECT_EQ(run("SET CURLINE ON +4"), 0);
  EXPECT_EQ(screen->currentrow, 4);
  EXPECT_EQ(run("SET SCALE ON -3"), 0);
  EXPECT_EQ(screen->scalerow, 21);
  run("SET SCALE OFF");
  // A row of -1 means that the scale is not shown. The view still holds the setting, which is how
  // a bare ON can bring row 21 back.
  EXPECT_EQ(screen->scalerow, -1);
  EXPECT_EQ(run("SET SCALE ON"), 0);  // the row set before stays
  EXPECT_EQ(screen->scalerow, 21);
  EXPECT_EQ(run("SET TABLINE ON 8"), 0);
  EXPECT_EQ(screen->tabrow, 7);
  // The view keeps the form of the operand along with its number, and the number already counts
  // from 0: 8 is stored as 7.
  EXPECT_EQ(screen->view.tabline, (RowSetting{RowKind::Absolute, 7}));
}

TEST_F(SetTest, CmdlineBottomLaysEveryScreenOutAgain) {
  EXPECT_EQ(run("SET CMDLINE B"), 0);
  EXPECT_FALSE(editor.settings.cmdlinetop);
  // The command line moves from row 1 to row 22, and the cursor position remembered for the file
  // has to be dropped with the old layout.
  EXPECT_EQ(screen->commandrow, 22);
  EXPECT_TRUE(file().rememberedcursor.isnone());
  EXPECT_EQ(run("SET CMDLINE top"), 0);
  EXPECT_EQ(screen->commandrow, 1);
}

TEST_F(SetTest, ColorRequestsBecomeAttributes) {
  struct Case {
    const char* command;
    int area;
    int attribute;
  };
  // Each request starts from the colour already there but not from its extras. Red is 4, HIGH adds
  // 8 and BLINK 128, so the first row gives 140. HIGH alone then keeps the red and drops the
  // blinking, giving 12. REVVIDEO moves blue, 1, into the background as 1 * 16, and NONE brings it
  // back as a plain 1.
  const Case cases[] = {
      {"SET COLOR CURLINE RED HIGH BLINK", kCurlineColour, 4 | 8 | 128},
      {"SET COLOR CURLINE HIGH", kCurlineColour, 4 | 8},
      {"SET COLOR CURLINE RED", kCurlineColour, 4},
      {"SET COLOR FILEAREA BLUE REVVIDEO", kFileareaColour, 1 * 16},
      {"SET COLOR FILEAREA NONE", kFileareaColour, 1},
      {"SET COLOR PR YELLOW", kPrefixColour, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    EXPECT_EQ(run(c.command), 0);
    EXPECT_EQ(file().colours[static_cast<std::size_t>(c.area)], c.attribute);
  }
  // SHADOW is accepted as an area but has no effect, so the snapshot must stay the same although
  // the command returns 0.
  const std::string before = settingsof(editor, file());
  EXPECT_EQ(run("SET COLOR SHADOW RED"), 0);
  EXPECT_EQ(settingsof(editor, file()), before);
  EXPECT_EQ(run("SET COLOR * GREEN"), 0);
  for (int16_t colour : file().colours) EXPECT_EQ(colour, 2);
  EXPECT_EQ(editor.attributes.error, 2);       // MSGLINE is among the areas "*" reaches
  EXPECT_EQ(editor.attributes.message, 15);    // STATAREA only by name
  EXPECT_EQ(run("SET COLOR STATAREA CYAN"), 0);
  EXPECT_EQ(editor.attributes.message, 3);
}

TEST_F(SetTest, FunctionKeysAndPageKeys) {
  struct Case {
    const char* command;
    int slot;
    const char* definition;
  };
  // Slots count from 0, so key 3 is slot 2 and key 40 is slot 39. A key set without text gets "*".
  // Blanks before a definition are skipped and its case is kept. For the page keys, a page is
  // stored as the command word and a blank with no second word, which QUERY answers as Page.
  const Case cases[] = {
      {"SET PF 3", 2, "*"},
      {"SET PF12 Quit now", 11, "Quit now"},
      {"SET FK 40   locate /x/", 39, "locate /x/"},
      {"SET PGDN P", kPgDnSlot, "FORWARD "},
      {"SET PGDN half", kPgDnSlot, "FORWARD HALF"},
      {"SET PGUP H", kPgUpSlot, "BACKWARD HALF"},
      {"SET PGUP PAGE", kPgUpSlot, "BACKWARD "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    // Cleared for each row, so that each command has to mark the labels for redrawing by itself.
    screen->labelsstale = false;
    EXPECT_EQ(run(c.command), 0);
    EXPECT_EQ(getdef(file(), c.slot), c.definition);
    EXPECT_TRUE(screen->labelsstale);
  }
}

TEST_F(SetTest, DspfSwitchesTheLabelsAndLaysTheScreenOut) {
  EXPECT_EQ(run("SET DSPF OFF"), 0);
  // dspf holds the number of the first key shown, or -1 when the labels are off. The labels take
  // one row, so the file area ends at row 23 without them and at 22 with them.
  EXPECT_EQ(file().dspf, -1);
  EXPECT_EQ(screen->lastfilerow, 23);
  EXPECT_EQ(run("SET DSPF ON 13"), 0);
  EXPECT_EQ(file().dspf, 13);
  EXPECT_EQ(screen->lastfilerow, 22);
  // A key number of 0 is accepted together with OFF, and the value stays -1. With ON, "*" means
  // starting at key 1.
  EXPECT_EQ(run("SET DSPF OFF 0"), 0);
  EXPECT_EQ(file().dspf, -1);
  EXPECT_EQ(run("SET DSPF ON *"), 0);
  EXPECT_EQ(file().dspf, 1);
}

TEST_F(SetTest, ProgramWideSettings) {
  Settings& s = editor.settings;
  EXPECT_EQ(run("SET LINEND ON ;"), 0);
  EXPECT_EQ(s.linendchar, ';');
  // OFF clears only the switch. The character is kept, so a bare ON below finds ";" again.
  EXPECT_EQ(run("SET LINEND off"), 0);
  EXPECT_FALSE(s.linend);
  EXPECT_EQ(run("SET LINEND ON"), 0);
  EXPECT_TRUE(s.linend);
  EXPECT_EQ(s.linendchar, ';');

  EXPECT_EQ(run("SET MSGMODE ON D"), 0);
  EXPECT_TRUE(s.msgmode);
  EXPECT_FALSE(s.msgimmediate);
  EXPECT_EQ(run("SET MSGMODE ON IMM"), 0);
  EXPECT_TRUE(s.msgimmediate);

  // Both values are set away from the expected result first. Turning the pause on must also
  // restart the count of console lines, here from 5 to 0.
  s.pause = false;
  editor.messages.consolelines = 5;
  EXPECT_EQ(run("SET PAUSE ON"), 0);
  EXPECT_TRUE(s.pause);
  EXPECT_EQ(editor.messages.consolelines, 0);

  // "OF" is enough for this switch, while the refusal table shows that SET NUMBER wants the whole
  // word and that a single "O" is too short here.
  EXPECT_EQ(run("SET SOUND OF"), 0);
  EXPECT_FALSE(s.sound);
  EXPECT_EQ(run("SET SOUND ON"), 0);
  EXPECT_TRUE(s.sound);
}

TEST_F(SetTest, EnterTakesAModeAndACommand) {
  Settings& s = editor.settings;
  struct Case {
    const char* command;
    int result;
    EnterMode mode;
    const char* enter;
  };
  // The first word is taken as a mode only if it is one; otherwise the whole operand is the
  // command and the mode becomes Before. "BEF" is too short for a mode and so ends up as the
  // command. A mode without a command leaves the command empty.
  const Case cases[] = {
      {"SET ENTER CURSOR HOME", 0, EnterMode::Before, "CURSOR HOME"},
      {"SET ENTER AFTER", 0, EnterMode::After, ""},
      {"SET ENTER ignore Top", 0, EnterMode::Ignore, "Top"},
      {"SET ENTER BEF", 0, EnterMode::Before, "BEF"},
      {"SET ENTER ONLY", 5, EnterMode::Before, "BEF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    // Set back for each row so that the mode must come from the command itself. The ONLY row shows
    // that the mode is already Before when the refusal comes, while the command "BEF" is left from
    // the row above.
    s.enter = EnterMode::Ignore;
    EXPECT_EQ(run(c.command), c.result);
    EXPECT_EQ(s.enter, c.mode);
    EXPECT_EQ(s.entercommand, c.enter);
  }
  EXPECT_EQ(lastmessage(), "E:ENTER ONLY not implemented");
}

TEST_F(SetTest, SynonymsKeepTheirCaseAndReplaceUserOnes) {
  EXPECT_EQ(run("SET SYNONYM ll 2 Locate /x/"), 0);
  std::string text;
  // findsynonym returns the shortest length that may be typed, or 0 if nothing matches. The name
  // matches whatever its case, the text keeps its own, and "L" falls short of the minimum of 2.
  EXPECT_EQ(findsynonym(editor.command, "LL", text), 2);
  EXPECT_EQ(text, "Locate /x/");
  EXPECT_EQ(findsynonym(editor.command, "L", text), 0);
  run("SET SYNONYM LL 1 TOP");
  EXPECT_EQ(findsynonym(editor.command, "L", text), 1);
  // Defining LL again replaced the first entry, so there is still one.
  EXPECT_EQ(editor.command.usersynonyms.size(), 1u);
  run("SET SYNONYM ABCDEFGHI 9 BOTTOM");  // nine characters are kept whole
  EXPECT_EQ(findsynonym(editor.command, "ABCDEFGHI", text), 9);
  run("SET SYNONYM HELP 1 TOP");  // stands in front of the built-in one
  EXPECT_EQ(findsynonym(editor.command, "H", text), 1);
  EXPECT_EQ(text, "TOP");
  // Dropping the user's entry uncovers the built-in one, which needs three letters: HEL finds it
  // and HE does not.
  dropsynonym(editor.command, "HELP");
  EXPECT_EQ(findsynonym(editor.command, "HELP", text), 3);
  EXPECT_EQ(text, "MACRO help");
  dropsynonym(editor.command, "HELP");  // built-in ones stay
  EXPECT_EQ(findsynonym(editor.command, "HEL", text), 3);
  EXPECT_EQ(findsynonym(editor.command, "HE", text), 0);
}

TEST_F(SetTest, PrefixSynonymsAreUpperCasedAndServeEveryFile) {
  EXPECT_EQ(run("SET PREFIX SYNONYM zap dd"), 0);
  EXPECT_EQ(lookupprefix(editor, "ZAP"), 12);
  // Defining the same name again must reuse its entry. ZAP then takes one and K0 to K8 nine more,
  // ten in all, so K9 is the first to be refused. Had the repeat used an entry of its own, K8
  // would already have failed.
  EXPECT_EQ(run("SET PREFIX S zap dd"), 0);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(run("SET PREFIX S K" + std::to_string(i) + " D"), 0);
  EXPECT_EQ(run("SET PREFIX S K9 D"), 5);
  EXPECT_EQ(lastmessage(), "E:All prefix synonym entries in use");
}

TEST_F(SetTest, TheBuiltInSynonymsNameTheirMacros) {
  struct Case {
    const char* word;
    const char* text;
  };
  // A null text marks a word that must not be found: ST is shorter than the minimum of 3, and
  // MERGES runs on past the name.
  const Case cases[] = {{"HEL", "MACRO help"},     {"MERG", "MACRO merge"}, {"REP", "MACRO replace"},
                        {"STATUS", "MACRO status"}, {"ST", nullptr},        {"MERGES", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    std::string text;
    const int minimum = findsynonym(editor.command, c.word, text);
    EXPECT_EQ(minimum, c.text == nullptr ? 0 : 3);
    if (c.text != nullptr) {
      EXPECT_EQ(text, c.text);
    }
  }
}

}  // namespace
}  // namespace ostrel::testing

namespace ostrel::testing {
namespace {

// The handlers of other subsystems are reached through the tables: whatever
// they answer, it is not the answer for a command or option without one.
TEST_F(SetTest, JoinedHandlersAreReached) {
  // The result of run is not looked at, since these commands come without proper operands and may
  // be refused by their own handlers. Two texts are searched for because "Unknown SET command"
  // does not contain "Unknown command".
  for (const char* command : {"SET SCREEN", "SET PALETTE 99", "SET POINT", "DEFINE", "EDIT", "CANCEL"}) {
    SCOPED_TRACE(command);
    clearmessages();
    run(command);
    for (const std::string& message : messages()) {
      EXPECT_EQ(message.find("Unknown SET command"), std::string::npos) << message;
      EXPECT_EQ(message.find("Unknown command"), std::string::npos) << message;
    }
  }
}

}  // namespace
}  // namespace ostrel::testing
