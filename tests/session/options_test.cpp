/*
 * Feeds word lists to parseoptions and compares the returned StartupOptions with expected values.
 * Each table row also states the fields its words leave alone, so it pins their defaults too.
 * Over-long values get a test of their own.
 */
#include "session/options.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

using Words = std::vector<std::string>;

TEST(Options, WordsAreMatchedInTableOrderByAbbreviation) {
  struct Case {
    Words words;
    std::string file, profile, font, user;
    // nonewmsg is compared with o.newfilemessage, so false here means that the message was
    // switched off.
    bool logo, nonewmsg;
    Words messages;
  };
  // '-NO' clears logo, while '-NON' clears newfilemessage; '-N' is too short for either and ends
  // up as a message. Words are echoed in upper case, so b.txt comes back as 'B.TXT'. A missing
  // value is reported for the profile and the font, but not for '-u'.
  const Case cases[] = {
      {{"a.txt"}, "a.txt", "", "9x15", "", true, true, {}},
      {{"-nologo", "f"}, "f", "", "9x15", "", false, true, {}},
      {{"-NO"}, "", "", "9x15", "", false, true, {}},
      {{"-NON"}, "", "", "9x15", "", true, false, {}},
      {{"-", "p.mac", "f"}, "f", "p.mac", "9x15", "", true, true, {}},
      {{"-N"}, "", "", "9x15", "", true, true, {"Extra parameter '-N' ignored"}},
      {{"a", "b.txt"}, "a", "", "9x15", "", true, true, {"Extra parameter 'B.TXT' ignored"}},
      {{"-x"}, "", "", "9x15", "", true, true, {"Extra parameter '-X' ignored"}},
      {{"-PROFILE"}, "", "", "9x15", "", true, true, {"Profile name not supplied"}},
      {{"-f"}, "", "", "9x15", "", true, true, {"Font name not supplied"}},
      {{"-u"}, "", "", "9x15", "", true, true, {}},
      {{"-u", "x y", "f"}, "f", "", "9x15", "x y", true, true, {}},
      {{"-p", "-nologo"}, "", "-nologo", "9x15", "", true, true, {}},  // a value is any next word
      {{"-FONTNAME", "Big", "-PROFILE"}, "", "", "Big", "", true, true, {"Profile name not supplied"}},
      {{"-Profile", "a.mac;b.mac"}, "", "a.mac;b.mac", "9x15", "", true, true, {}},
  };
  for (const Case& c : cases) {
    std::string label;
    for (const auto& w : c.words) label += w + " ";
    SCOPED_TRACE(label);
    StartupOptions o = parseoptions(c.words);
    EXPECT_EQ(o.filename, c.file);
    EXPECT_EQ(o.profile, c.profile);
    EXPECT_EQ(o.fontname, c.font);
    EXPECT_EQ(o.usertext, c.user);
    EXPECT_EQ(o.logo, c.logo);
    EXPECT_EQ(o.newfilemessage, c.nonewmsg);
    EXPECT_EQ(o.messages, c.messages);
  }
}

TEST(Options, OverlongValuesAreCutOrKeptForValidation) {
  const std::string longname(300, 'n');
  const std::string longuser(600, 'u');
  const std::string longfont(100, 'f');
  // Only the option values are cut: 600 characters of user text become 511 and 100 of font name
  // become 63.
  StartupOptions o = parseoptions({longname, "-user", longuser, "-font", longfont});
  EXPECT_EQ(o.filename, longname) << "name validation reports it";
  EXPECT_EQ(o.usertext, std::string(511, 'u'));
  EXPECT_EQ(o.fontname, std::string(63, 'f'));
}

}  // namespace
}  // namespace ostrel
