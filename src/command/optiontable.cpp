#include "command/optiontable.h"

#include <array>

#include "command/targets/points.h"
#include "command/query.h"
#include "command/set.h"
#include "devices/display.h"
#include "screen/screenlist.h"

namespace ostrel {

namespace {

constexpr CommandFn* kNo = nullptr;

int setpaletteoption(Editor& editor, std::string_view text, int& position, FileBlock*&, Message& message) {
  return setpalette(editor, text, position, message);
}
constexpr bool kKept = true;  // operands keep the case typed

constexpr std::array<OptionRow, kOptionRows> kRows{{
    {{"CASE", 4, 2}, setcase, showcase},
    {{"CURLINE", 4, 3}, setcurline, kNo},
    {{"TRUNC", 2, 4}, settrunc, showtrunc},
    {{"FNAME", 2, 5}, setfname, kNo, nullptr, kKept},
    {{"ZONE", 1, 6}, setzone, showzone},
    {{"HEX", 3, 7}, sethex, showhex},
    {{"SCALE", 4, 8}, setscale, kNo},
    {{"IMAGE", 2, 9}, setimage, showimage},
    {{"TABLINE", 4, 10}, settabline, kNo},
    {{"TABS", 4, 11}, settabs, showtabs},
    {{"COLOR", 5, 12}, setcolor, kNo},
    {{"SCREEN", 3, 13}, setscreen, kNo},
    {{"LINEND", 5, 14}, setlinend, showlinend, nullptr, kKept},
    {{"PF", 2, 15}, setpf, showpf, nullptr, kKept},
    {{"FK", 2, 15}, setpf, showpf, nullptr, kKept},
    {{"DSPF", 4, 16}, setdspfoption, kNo},
    {{"PGUP", 4, 17}, setpgup, showpgup},
    {{"PGDN", 4, 18}, setpgdn, showpgdn},
    {{"NBFILE", 3, 19}, kNo, shownbfile},
    {{"RING", 4, 20}, kNo, showring},
    {{"VERIFY", 1, 21}, setverify, showverify},
    {{"VERSHIFT", 4, 22}, kNo, showvershift},
    {{"ACTION", 3, 23}, kNo, kNo},
    {{"EOF", 3, 24}, kNo, kNo},
    {{"TOF", 3, 25}, kNo, kNo},
    {{"LENGTH", 3, 26}, kNo, kNo},
    {{"LINE", 2, 27}, kNo, kNo},
    {{"SIZE", 3, 28}, kNo, kNo},
    {{"FREE", 4, 29}, kNo, showfree},
    {{"PREFIX", 3, 30}, setprefix, kNo},
    {{"AUTOSAVE", 2, 31}, setautosave, kNo},
    {{"PAUSE", 2, 33}, setpause, kNo},
    {{"ALT", 3, 34}, setalt, kNo},
    {{"NUMBER", 3, 35}, setnumber, kNo},
    {{"CMDLINE", 3, 36}, setcmdline, kNo},
    {{"WRAP", 2, 37}, setwrap, showwrap},
    {{"MSGMODE", 4, 38}, setmsgmode, kNo},
    {{"POINT", 1, 39}, setpoint, kNo, nullptr, kKept},
    {{"SYNONYM", 3, 40}, setsynonym, kNo, nullptr, kKept},
    {{"CURSOR", 4, 41}, kNo, kNo},
    {{"ENTER", 3, 42}, setenter, kNo, nullptr, kKept},
    {{"VERSION", 5, 43}, kNo, showversion},
    {{"TARGET", 4, 44}, kNo, kNo},
    {{"=", 1, 45}, kNo, kNo},
    {{"SOUND", 5, 49}, setsound, kNo},
    {{"READONLY", 5, 51}, setreadonly, kNo},
    {{"PALETTE", 3, 52}, setpaletteoption, kNo},
    {{"FLSCREEN", 2, 53}, kNo, kNo},
    {{"LSCREEN", 2, 55}, kNo, kNo},
    {{"STREAM", 3, 56}, setstream, showstream},
    {{"COLUMN", 3, 57}, kNo, kNo},
    {{"EOL", 3, 58}, kNo, kNo},
    {{"TOL", 3, 59}, kNo, kNo},
    {{"REWRITE", 3, 60}, setrewrite, showrewrite, extractrewrite},
    {{"ZZZZZZZZ", 2, 99}, kNo, kNo},
}};

consteval std::array<CommandEntry, kOptionRows> entriesof(const std::array<OptionRow, kOptionRows>& rows) {
  std::array<CommandEntry, kOptionRows> entries{};
  for (std::size_t i = 0; i < rows.size(); ++i) entries[i] = rows[i].entry;
  return entries;
}

constexpr std::array<CommandEntry, kOptionRows> kEntries = entriesof(kRows);

}  // namespace

std::span<const CommandEntry> optionentries() { return kEntries; }

const OptionRow* optionrow(int code) {
  for (const OptionRow& row : kRows) {
    if (row.entry.code == code) return &row;
  }
  return nullptr;
}

}  // namespace ostrel
