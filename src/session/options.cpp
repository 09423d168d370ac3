/*
 * Turns the command-line words into StartupOptions in one pass from left to right. A word starting
 * with a hyphen is looked up in kOptions, and some options take the word after them as their
 * value. The first other word becomes the file name. Words that fit nowhere add a message to the
 * result and parsing goes on.
 */
#include "session/options.h"

#include <string_view>

#include "core/abbrev.h"

namespace ostrel {

namespace {

enum class Option { Profile, Fontname, Nologo, Nonew, User };

struct OptionRow {
  std::string_view name;
  int minimum;  // the hyphen counted
  Option option;
};

// Tried in this order: "-" alone is -PROFILE, "-NO" is -NOLOGO.
constexpr OptionRow kOptions[] = {
    {"-PROFILE", 1, Option::Profile},
    {"-FONTNAME", 1, Option::Fontname},
    {"-NOLOGO", 3, Option::Nologo},
    {"-NONEW", 3, Option::Nonew},
    {"-USER", 1, Option::User},
};

// Changes only a to z; other bytes pass unchanged, whatever the locale.
std::string uppercased(std::string_view word) {
  std::string upper(word);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

// The first row that matches wins, so the order of kOptions settles an abbreviation that fits
// several names.
const OptionRow* findoption(const std::string& upper) {
  for (const OptionRow& row : kOptions) {
    if (abbrev(upper, row.name, row.minimum)) return &row;
  }
  return nullptr;
}

}  // namespace

StartupOptions parseoptions(const std::vector<std::string>& words) {
  StartupOptions result;
  bool havename = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (word.empty() || word[0] != '-') {
      // havename marks the place as taken, not the text itself, so an empty word also uses it up.
      if (!havename) {
        result.filename = word;
        havename = true;
        continue;
      }
      result.messages.push_back("Extra parameter '" + uppercased(word) + "' ignored");
      continue;
    }
    const std::string upper = uppercased(word);
    const OptionRow* row = findoption(upper);
    if (row == nullptr) {
      result.messages.push_back("Extra parameter '" + upper + "' ignored");
      continue;
    }
    const bool hasvalue = i + 1 < words.size();
    switch (row->option) {
      case Option::Profile:
        if (hasvalue) {
          // The next word is taken even when it starts with a hyphen: "-PROFILE -NOLOGO" names the
          // profile "-NOLOGO" and leaves the logo setting alone.
          result.profile = words[++i];
        } else {
          result.messages.emplace_back("Profile name not supplied");
        }
        break;
      case Option::Fontname:
        if (hasvalue) {
          result.fontname = words[++i].substr(0, kFontNameMax);
        } else {
          result.messages.emplace_back("Font name not supplied");
        }
        break;
      case Option::Nologo:
        result.logo = false;
        break;
      case Option::Nonew:
        result.newfilemessage = false;
        break;
      case Option::User:
        if (hasvalue) result.usertext = words[++i].substr(0, kUserTextMax);
        break;
    }
  }
  return result;
}

}  // namespace ostrel
