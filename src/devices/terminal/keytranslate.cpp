/*
 * Turns what a terminal sends for a key into the PC keystroke the editor works with.
 * sequencecomplete tells when the characters after an escape form a whole sequence, reportlength
 * picks out the terminal's own replies, and decodesequence makes a TerminalKey of the rest;
 * translatekey then gives its keystroke. Special keys travel between the two stages under ncurses'
 * names, so the names built while decoding must be ones that namedstroke can read back.
 */
#include "devices/terminal/keytranslate.h"

#include <algorithm>
#include <array>
#include <vector>
#include <cstdlib>
#include <optional>

#include "devices/pckeys.h"
#include "devices/cp437.h"

namespace ostrel::terminal {

namespace {

enum class Modifier { Plain, Ctrl, Alt };

// The modifier of an xterm modifier number (1 + Shift 1, Alt 2, Ctrl 4).
// Shift alone changes nothing on these keys; Alt wins over Ctrl.
Modifier modifierof(int number) {
  // 5 leaves bit 4, Ctrl; 7 leaves bits 4 and 2, where the Alt test comes first.
  const int bits = number - 1;
  if (bits & 2) return Modifier::Alt;
  if (bits & 4) return Modifier::Ctrl;
  return Modifier::Plain;
}

// The separate cursor and editing keys: scan codes plain, with Ctrl, with Alt.
struct EditingKey {
  std::string_view cursesname;   // ncurses' name of the plain key
  std::string_view shiftedname;  // ncurses' name with Shift
  std::string_view extended;     // the stem of ncurses' extended names (kUP5 ...)
  uint8_t plain, ctrl, alt;
};

// Used in both directions: extendedname finds a row by cursesname to build a name, and namedstroke
// finds it by any of its three names to give the scan code.
constexpr std::array<EditingKey, 10> kEditingKeys = {{
    {"KEY_UP", "KEY_SR", "kUP", 72, 141, 152},
    {"KEY_DOWN", "KEY_SF", "kDN", 80, 145, 160},
    {"KEY_LEFT", "KEY_SLEFT", "kLFT", 75, 115, 155},
    {"KEY_RIGHT", "KEY_SRIGHT", "kRIT", 77, 116, 157},
    {"KEY_HOME", "KEY_SHOME", "kHOM", 71, 119, 151},
    {"KEY_END", "KEY_SEND", "kEND", 79, 117, 159},
    {"KEY_PPAGE", "KEY_SPREVIOUS", "kPRV", 73, 132, 153},
    {"KEY_NPAGE", "KEY_SNEXT", "kNXT", 81, 118, 161},
    {"KEY_IC", "KEY_SIC", "kIC", 82, 146, 162},
    {"KEY_DC", "KEY_SDC", "kDC", 83, 147, 163},
}};

struct NamedKey {
  std::string_view name;
  KeyStroke stroke;
};

// Keys with one keystroke whatever else is held. The keypad is read as with
// Num Lock off, as its key names are: the digits move the cursor.
constexpr std::array<NamedKey, 20> kNamedKeys = {{
    {"KEY_BTAB", {0, 15}},
    {"KEY_BACKSPACE", {8, 14}},
    {"KEY_ENTER", {13, 224}},
    {"KEY_A1", {0, 71}},
    {"ka2", {0, 72}},
    {"KEY_A3", {0, 73}},
    {"kb1", {0, 75}},
    {"KEY_B2", {0, 76}},
    {"kb3", {0, 77}},
    {"KEY_C1", {0, 79}},
    {"kc2", {0, 80}},
    {"KEY_C3", {0, 81}},
    {"kpZRO", {0, 82}},
    {"kpDOT", {0, 83}},
    {"kpDIV", {'/', 224}},
    {"kpMUL", {'*', 55}},
    {"kpSUB", {'-', 74}},
    {"kpADD", {'+', 78}},
    {"kTAB5", {0, 148}},
    {"kBS5", {127, 14}},
}};

// The first value is 224 for plain and Ctrl strokes and 0 for Alt. Up gives {224, 72}, {224, 141}
// or {0, 152}.
KeyStroke editingstroke(const EditingKey& key, Modifier modifier) {
  switch (modifier) {
    case Modifier::Ctrl: return {224, key.ctrl};
    case Modifier::Alt: return {0, key.alt};
    case Modifier::Plain: break;
  }
  return {224, key.plain};
}

// A name of another form gives nullopt, so that namedstroke goes on to its tables; a function key
// numbered outside 1 to 63 gives kUnknown, which ends the search.
std::optional<KeyStroke> functionkey(std::string_view name, bool alt) {
  constexpr std::string_view prefix = "KEY_F(";
  if (name.substr(0, prefix.size()) != prefix || name.back() != ')') return std::nullopt;
  // atoi stops at the closing bracket; KEY_F() reads as 0 and is refused by the next test.
  const int n = std::atoi(std::string(name.substr(prefix.size())).c_str());
  if (n < 1 || n > 63) return pc::kUnknown;
  // KEY_F(27) has n - 1 = 26, hence key 3 of group 2: Ctrl-F3.
  const int key = (n - 1) % 12 + 1;
  const int group = (n - 1) / 12;  // plain, Shift, Ctrl, Ctrl+Shift, Alt, Alt+Shift
  // Shift is dropped when Ctrl or Alt is held with it: groups 4 and 5 both give the Alt key, and
  // group 3 ends up with the Ctrl keys.
  if (alt || group >= 4) return pc::altf(key);
  if (group == 0) return pc::f(key);
  if (group == 1) return pc::shiftf(key);
  return pc::ctrlf(key);
}

KeyStroke namedstroke(const TerminalKey& key) {
  const std::string_view name = key.name;
  if (name.empty()) return pc::kUnknown;
  if (auto stroke = functionkey(name, key.alt)) return *stroke;
  for (const EditingKey& editing : kEditingKeys) {
    const Modifier altered = key.alt ? Modifier::Alt : Modifier::Plain;
    if (name == editing.cursesname || name == editing.shiftedname) return editingstroke(editing, altered);
    const std::string_view stem = editing.extended;
    // Needs the stem and exactly one digit from 2 to 8: kUP5 is Up with modifier 5, Ctrl, while
    // kUP and kUP9 match nothing.
    if (name.size() == stem.size() + 1 && name.substr(0, stem.size()) == stem && name.back() >= '2' &&
        name.back() <= '8') {
      const Modifier modifier = modifierof(name.back() - '0');
      // The key's own Alt flag outranks the modifier digit in its name.
      return editingstroke(editing, key.alt ? Modifier::Alt : modifier);
    }
  }
  for (const NamedKey& named : kNamedKeys) {
    if (name != named.name) continue;
    // The one fixed stroke that Alt changes; alted gives the same for a typed 8 or 127.
    if (key.alt && named.stroke == KeyStroke{8, 14}) return {0, 14};
    return named.stroke;
  }
  return pc::kUnknown;
}

// The switch must come before the range of Ctrl letters, because 8, 9, 10 and 13 lie within 1 to
// 26 but have strokes of their own here.
KeyStroke alted(char32_t c) {
  switch (c) {
    case 27: return {0, 1};
    case 13:
    case 10: return {0, 28};
    case 9: return {0, 165};
    case 8:
    case 127: return {0, 14};
    case ' ': return {' ', 57};
    default: break;
  }
  if (c >= 1 && c <= 26) return pc::alt(static_cast<char>('a' + c - 1));
  if (c > ' ' && c < 127) {
    const KeyStroke stroke = pc::alt(static_cast<char>(c));
    // A scan code of 0 is taken as no Alt stroke for this character.
    if (stroke.scan != 0) return stroke;
  }
  return pc::kUnknown;
}

KeyStroke characterstroke(char32_t c) {
  switch (c) {
    case 0: return {0, 3};  // Ctrl-2, Ctrl-Space, Ctrl-@
    case 8:
    case 127: return {8, 14};
    case 9: return {9, 15};
    case 10: return {10, 28};
    case 13: return {13, 28};
    case 27: return {27, 1};
    case 28: return {28, 43};
    case 29: return {29, 27};
    case 30: return {30, 7};
    case 31: return {31, 12};
    default: break;
  }
  // Codes 8, 9, 10 and 13 have already returned, so Ctrl-H, Ctrl-I, Ctrl-J and Ctrl-M get the
  // strokes listed above. Code 1 becomes pc::ctrl('a').
  if (c >= 1 && c <= 26) return pc::ctrl(static_cast<char>('a' + c - 1));
  // Only 32 to 126 are left for this line.
  if (c < 127) return pc::typed(static_cast<uint8_t>(c));
  // Other characters carry their code point, for a field of UTF-8 text, and
  // their code page 437 byte, as if entered with Alt and the numeric keypad,
  // for a field of bytes (0 where that code page lacks the character).
  const std::optional<uint8_t> byte = byteofglyph(c);
  return {byte.value_or(0), 0, false, c};
}

// Parameters of a CSI sequence: numbers separated by ";" (missing ones are 1).
struct Parameters {
  // Only the first two numbers are kept, but count goes on, so that a third one makes the sequence
  // invalid.
  std::array<int, 2> values{1, 1};
  int count = 0;
  bool valid = true;
};

Parameters parameters(std::u32string_view text) {
  Parameters p;
  // -1 means no digit since the last separator, which tells a missing number, read as 1, from a
  // written 0.
  int current = -1;
  for (char32_t c : text) {
    if (c >= '0' && c <= '9') {
      // Checked before multiplying: 9999999 can still grow to 99999999, which fits an int, and a
      // ninth digit after that is refused.
      if (current > 9999999) {
        p.valid = false;  // no key has such a number; stop before it overflows
        continue;
      }
      current = (current < 0 ? 0 : current) * 10 + static_cast<int>(c - '0');
    } else if (c == ';') {
      if (p.count < 2) p.values[static_cast<std::size_t>(p.count)] = current < 0 ? 1 : current;
      ++p.count;
      current = -1;
    } else {
      p.valid = false;
    }
  }
  // The last number has no separator after it and is stored here. "1;5" gives 1 and 5 with a count
  // of 2; an empty text gives a single 1.
  if (p.count < 2) p.values[static_cast<std::size_t>(p.count)] = current < 0 ? 1 : current;
  ++p.count;
  p.valid = p.valid && p.count <= 2;
  return p;
}

// Modifier 5 on KEY_UP gives kUP5, and 1 the plain name. Larger modifiers are held at 8 so that
// the suffix stays the single digit namedstroke expects. A name not in the table gives an empty
// one, which ends as kUnknown.
std::string extendedname(std::string_view cursesname, int modifier) {
  for (const EditingKey& key : kEditingKeys) {
    if (key.cursesname != cursesname) continue;
    if (modifier <= 1) return std::string(cursesname);
    return std::string(key.extended) + static_cast<char>('0' + std::min(modifier, 8));
  }
  return {};
}

// ncurses numbers modified function keys on from the plain twelve.
std::string fkeyname(int key, int modifier) {
  // functionkey undoes these offsets: Ctrl-F3 is 3 + 24, KEY_F(27). The highest result, Alt-F12,
  // is 60 and stays within its limit of 63.
  int offset = 0;
  switch (modifierof(modifier)) {
    case Modifier::Alt: offset = 48; break;
    case Modifier::Ctrl: offset = 24; break;
    case Modifier::Plain: offset = (modifier - 1) & 1 ? 12 : 0; break;
  }
  return "KEY_F(" + std::to_string(key + offset) + ")";
}

// body is what follows the escape and "[". Its last character selects the kind of key and the
// second number is the modifier. The letters for cursor keys ignore the first number, so "1;5A" is
// kUP5, Ctrl-Up.
TerminalKey decodecsi(std::u32string_view body) {
  if (body.empty()) return TerminalKey::typed('[', true);  // Alt-[
  const char32_t final = body.back();
  const Parameters p = parameters(body.substr(0, body.size() - 1));
  if (!p.valid) return TerminalKey::unknown();
  const int first = p.values[0];
  const int modifier = p.count > 1 ? p.values[1] : 1;
  switch (final) {
    case 'A': return TerminalKey::named(extendedname("KEY_UP", modifier));
    case 'B': return TerminalKey::named(extendedname("KEY_DOWN", modifier));
    case 'C': return TerminalKey::named(extendedname("KEY_RIGHT", modifier));
    case 'D': return TerminalKey::named(extendedname("KEY_LEFT", modifier));
    case 'H': return TerminalKey::named(extendedname("KEY_HOME", modifier));
    case 'F': return TerminalKey::named(extendedname("KEY_END", modifier));
    case 'P':
    case 'Q':
    case 'R':
    case 'S': return TerminalKey::named(fkeyname(static_cast<int>(final - 'P') + 1, modifier));
    case 'Z': return TerminalKey::named("KEY_BTAB");
    // The first number is here the character's own code: "97;5u" is Ctrl-A, passed on as control
    // code 1.
    case 'u': {
      const Modifier m = modifierof(modifier);
      if (first == 9) return TerminalKey::named(m == Modifier::Ctrl ? "kTAB5" : "KEY_BTAB");
      // Ctrl-Enter goes on as a line feed, which characterstroke keeps apart from Enter: {10, 28}
      // against {13, 28}.
      if (first == 13) return TerminalKey::typed(m == Modifier::Ctrl ? 10 : 13, m == Modifier::Alt);
      if (first == 127) return m == Modifier::Ctrl ? TerminalKey::named("kBS5") : TerminalKey::typed(127);
      if (first == 27) return TerminalKey::typed(27, m == Modifier::Alt);
      if (first >= 'a' && first <= 'z' && m == Modifier::Ctrl) return TerminalKey::typed(static_cast<char32_t>(first - 'a' + 1));
      if (first > ' ' && first < 127) return TerminalKey::typed(static_cast<char32_t>(first), m == Modifier::Alt);
      return TerminalKey::unknown();
    }
    case '~': break;
    default: return TerminalKey::unknown();
  }
  // Only sequences ending in "~" get this far, and their first number names the key: "3;5~"
  // becomes kDC5.
  switch (first) {
    case 1:
    case 7: return TerminalKey::named(extendedname("KEY_HOME", modifier));
    case 2: return TerminalKey::named(extendedname("KEY_IC", modifier));
    case 3: return TerminalKey::named(extendedname("KEY_DC", modifier));
    case 4:
    case 8: return TerminalKey::named(extendedname("KEY_END", modifier));
    case 5: return TerminalKey::named(extendedname("KEY_PPAGE", modifier));
    case 6: return TerminalKey::named(extendedname("KEY_NPAGE", modifier));
    default: break;
  }
  // F1-F5 are 11-15, F6-F10 17-21, F11 and F12 23 and 24.
  static constexpr std::array<int, 12> kFunctionNumbers = {11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 23, 24};
  // The numbers have gaps, so the place in the table gives the key: 17 is the sixth entry, F6.
  for (std::size_t i = 0; i < kFunctionNumbers.size(); ++i) {
    if (kFunctionNumbers[i] == first) return TerminalKey::named(fkeyname(static_cast<int>(i) + 1, modifier));
  }
  return TerminalKey::unknown();
}

// Takes exactly one character after the "O"; a longer body is unknown.
TerminalKey decodess3(std::u32string_view body) {
  if (body.empty()) return TerminalKey::typed('O', true);  // Alt-O
  if (body.size() != 1) return TerminalKey::unknown();
  switch (body[0]) {
    case 'A': return TerminalKey::named("KEY_UP");
    case 'B': return TerminalKey::named("KEY_DOWN");
    case 'C': return TerminalKey::named("KEY_RIGHT");
    case 'D': return TerminalKey::named("KEY_LEFT");
    case 'H': return TerminalKey::named("KEY_HOME");
    case 'F': return TerminalKey::named("KEY_END");
    case 'P': return TerminalKey::named("KEY_F(1)");
    case 'Q': return TerminalKey::named("KEY_F(2)");
    case 'R': return TerminalKey::named("KEY_F(3)");
    case 'S': return TerminalKey::named("KEY_F(4)");
    case 'M': return TerminalKey::named("KEY_ENTER");
    case 'X': return TerminalKey::typed('=');
    case 'j': return TerminalKey::named("kpMUL");
    case 'k': return TerminalKey::named("kpADD");
    case 'm': return TerminalKey::named("kpSUB");
    case 'n': return TerminalKey::named("kpDOT");
    case 'o': return TerminalKey::named("kpDIV");
    default: break;
  }
  // Indexed from 'p' for digit 0 to 'y' for digit 9: 'q' is KEY_C1, whose scan code 79 is that of
  // End.
  static constexpr std::array<std::string_view, 10> kPadDigits = {"kpZRO", "KEY_C1", "kc2",    "KEY_C3", "kb1",
                                                                  "KEY_B2", "kb3",    "KEY_A1", "ka2",    "KEY_A3"};
  if (body[0] >= 'p' && body[0] <= 'y') return TerminalKey::named(kPadDigits[static_cast<std::size_t>(body[0] - 'p')]);
  return TerminalKey::unknown();
}

}  // namespace

KeyStroke translatekey(const TerminalKey& key) {
  switch (key.kind) {
    case TerminalKey::Kind::Unknown: return pc::kUnknown;
    case TerminalKey::Kind::Named: return namedstroke(key);
    case TerminalKey::Kind::Character: break;
  }
  if (key.alt) return alted(key.character);
  return characterstroke(key.character);
}

// False means that more characters are needed. After "O" one more is enough; after "[" the last
// one must be in the final range 0x40 to 0x7E; any other first character is complete at once.
bool sequencecomplete(std::u32string_view afterescape) {
  if (afterescape.empty()) return false;
  if (afterescape[0] == 'O') return afterescape.size() >= 2;
  if (afterescape[0] != '[') return true;
  // "[" is itself 0x5B, inside the final range, and would otherwise pass for the end of its own
  // sequence.
  if (afterescape.size() < 2) return false;
  const char32_t last = afterescape.back();
  return last >= 0x40 && last <= 0x7E;
}

// Counts from after the escape up to and including the report's last character, and ignores what
// follows it. 0 means either that this is no report or that its end has not come yet, so the
// answer can change as characters arrive.
std::size_t reportlength(std::u32string_view afterescape) {
  if (afterescape.empty()) return 0;
  const char32_t introducer = afterescape[0];
  // These four open a string that runs to a BEL or to an escape and backslash, whatever it holds.
  if (introducer == ']' || introducer == 'P' || introducer == '_' || introducer == '^') {
    for (std::size_t i = 1; i < afterescape.size(); ++i) {
      if (afterescape[i] == 7) return i + 1;
      if (afterescape[i] == 27 && i + 1 < afterescape.size() && afterescape[i + 1] == '\\') return i + 2;
    }
    return 0;
  }
  if (introducer != '[') return 0;
  std::size_t i = 1;
  char32_t marker = 0;
  if (i < afterescape.size() && (afterescape[i] == '?' || afterescape[i] == '>' || afterescape[i] == '=')) {
    marker = afterescape[i++];
  }
  std::vector<long> parameters{0};
  bool digits = false;
  for (; i < afterescape.size(); ++i) {
    const char32_t c = afterescape[i];
    if (c >= '0' && c <= '9') {
      // Held at a ceiling so that a long run of digits cannot overflow; the tests below compare
      // only with 1.
      parameters.back() = std::min(parameters.back() * 10 + static_cast<long>(c - '0'), 1000000L);
      digits = true;
    } else if (c == ';') {
      parameters.push_back(0);
    } else {
      break;
    }
  }
  if (i >= afterescape.size()) return 0;
  const char32_t final = afterescape[i];
  bool report = false;
  switch (final) {
    case 'R':
      // "R" ends both a cursor position report and F3 with a modifier. "1;5R" is therefore left to
      // be Ctrl-F3, while "12;5R" and "1;1R" count as reports.
      report = marker == 0 && parameters.size() == 2 && (parameters[0] != 1 || parameters[1] <= 1);
      break;
    case 'c': report = marker != 0; break;
    case 'n': report = marker == 0 && digits; break;
    case 'I':
    // The focus reports carry no numbers at all, so a digit or a separator rules them out.
    case 'O': report = marker == 0 && !digits && parameters.size() == 1; break;
    case 't': report = marker == 0 && digits; break;
    default: break;
  }
  return report ? i + 1 : 0;
}

TerminalKey decodesequence(std::u32string_view afterescape) {
  if (afterescape.empty()) return TerminalKey::typed(27);
  if (afterescape[0] == '[') {
    // The size test lets a lone "[" through, which decodecsi reads as Alt-[; a longer unfinished
    // sequence is unknown.
    if (afterescape.size() > 1 && !sequencecomplete(afterescape)) return TerminalKey::unknown();
    return decodecsi(afterescape.substr(1));
  }
  if (afterescape[0] == 'O') return decodess3(afterescape.substr(1));
  // An escape before a single character stands for Alt held with it.
  if (afterescape.size() == 1) return TerminalKey::typed(afterescape[0], true);
  return TerminalKey::unknown();
}

}  // namespace ostrel::terminal
