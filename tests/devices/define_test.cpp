/*
 * Follows DEFINE from its operand to the code a keystroke then gives. The tables of key names and
 * function names are checked first, then definetoken, which cuts the operand into tokens, and last
 * definekey, whose result is read back through translatekeystroke. Messages come by two ways:
 * definetoken queues its own on the editor, while definekey hands one back to its caller. Each
 * operand runs on a fresh editor, so no binding carries over to the next case.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>

#include "devices/define.h"
#include "devices/keynames.h"
#include "devices/keytables.h"
#include "devices/pckeys.h"
#include "core/editor.h"

namespace ostrel {
namespace {

TEST(KeyNames, TellingRows) {
  using K = KeyKind;
  struct Case {
    const char* name;
    // The four states are the key alone, with shift, with ctrl and with alt, as the row for "a"
    // shows: 97, 65, 1 and scan code 30.
    std::array<KeyDelivery, 4> states;
  };
  // Same and NotDelivered carry the value 0 and mark keystrokes that DEFINE refuses, with
  // different codes: ctrl-2 is Same and gives 5, ctrl-8 is NotDelivered and gives 1. "a" and "A"
  // are separate rows that differ only in the state without modifiers.
  const Case cases[] = {
      {"a", {{{K::Character, 97}, {K::Character, 65}, {K::Character, 1}, {K::Scan, 30}}}},
      {"A", {{{K::Character, 65}, {K::Character, 65}, {K::Character, 1}, {K::Scan, 30}}}},
      {"2", {{{K::Character, 50}, {K::Character, 64}, {K::Same, 0}, {K::Scan, 121}}}},
      {"8", {{{K::Character, 56}, {K::Character, 42}, {K::NotDelivered, 0}, {K::Scan, 127}}}},
      {"!", {{{K::Character, 33}, {K::Same, 0}, {K::NotDelivered, 0}, {K::Same, 0}}}},
      {"bksp", {{{K::Character, 8}, {K::Character, 8}, {K::Character, 127}, {K::Scan, 14}}}},
      {"tab", {{{K::Character, 9}, {K::Scan, 15}, {K::Scan, 148}, {K::Scan, 165}}}},
      {"backtab", {{{K::Scan, 15}, {K::Same, 0}, {K::Same, 0}, {K::Same, 0}}}},
      {"enter", {{{K::Character, 13}, {K::Same, 0}, {K::Character, 10}, {K::Scan, 28}}}},
      {"escape", {{{K::Character, 27}, {K::Same, 0}, {K::Same, 0}, {K::Scan, 1}}}},
      {"spacebar", {{{K::Character, 32}, {K::Same, 0}, {K::Same, 0}, {K::Same, 0}}}},
      {"pf1", {{{K::Scan, 59}, {K::Scan, 84}, {K::Scan, 94}, {K::Scan, 104}}}},
      {"f10", {{{K::Scan, 68}, {K::Scan, 93}, {K::Scan, 103}, {K::Scan, 113}}}},
      {"f11", {{{K::Scan, 133}, {K::Scan, 135}, {K::Scan, 137}, {K::Scan, 139}}}},
      {"pf12", {{{K::Scan, 134}, {K::Scan, 136}, {K::Scan, 138}, {K::Scan, 140}}}},
      {"uparrow", {{{K::Scan, 72}, {K::NotDelivered, 0}, {K::Scan, 141}, {K::NotDelivered, 0}}}},
      {"right", {{{K::Scan, 77}, {K::NotDelivered, 0}, {K::Scan, 116}, {K::NotDelivered, 0}}}},
      {"home", {{{K::Scan, 71}, {K::NotDelivered, 0}, {K::Scan, 119}, {K::Scan, 151}}}},
      {"delete", {{{K::Scan, 83}, {K::NotDelivered, 0}, {K::Scan, 147}, {K::Scan, 163}}}},
      {"pad5", {{{K::Scan, 76}, {K::NotDelivered, 0}, {K::Scan, 143}, {K::NotDelivered, 0}}}},
      {"padenter", {{{K::Scan, 224}, {K::Same, 0}, {K::Same, 0}, {K::Scan, 166}}}},
      {"padslash", {{{K::Scan, 225}, {K::Same, 0}, {K::Scan, 149}, {K::Scan, 164}}}},
      {"padminus", {{{K::Scan, 74}, {K::Same, 0}, {K::Scan, 142}, {K::Same, 0}}}},
      {"prtsc", {{{K::NotDelivered, 0}, {K::NotDelivered, 0}, {K::Scan, 114}, {K::NotDelivered, 0}}}},
      {"z", {{{K::Character, 122}, {K::Character, 90}, {K::Character, 26}, {K::Scan, 44}}}},
      {"0", {{{K::Character, 48}, {K::Character, 41}, {K::NotDelivered, 0}, {K::Scan, 129}}}},
      {"comma", {{{K::Character, 44}, {K::Character, 60}, {K::NotDelivered, 0}, {K::Scan, 51}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const KeyNameRow* row = findkeyname(c.name);
    // Asserted, not merely expected, because the row is dereferenced right below.
    ASSERT_NE(row, nullptr);
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(row->states[i].kind, c.states[i].kind) << "state " << i;
      EXPECT_EQ(row->states[i].value, c.states[i].value) << "state " << i;
    }
  }
  EXPECT_EQ(keynametable().size(), 206u);
  EXPECT_EQ(keynametable().front().name, "!");
  EXPECT_EQ(keynametable().back().name, "~");
  // "shift" is a prefix joined to a key name by a hyphen and no key itself.
  EXPECT_EQ(findkeyname("shift"), nullptr);
}

TEST(FunctionNames, CharactersAndFunctions) {
  struct Case {
    const char* name;
    ValueKind kind;
    int value;
  };
  // The kind decides what the value means: a character code or the number of an editing function.
  // "enter" and "return" both hold 28, but the first is a function and the second a character.
  // "escape" is function 1 here, although the key of that name delivers character 27.
  const Case cases[] = {
      {"!", ValueKind::Character, 33},     {"~", ValueKind::Character, 126},  {"Q", ValueKind::Character, 'Q'},
      {"bell", ValueKind::Character, 7},   {"splat", ValueKind::Character, 42}, {"blank", ValueKind::Character, 32},
      {"nothing", ValueKind::Editing, 0},  {"dead", ValueKind::Editing, 0},   {"escape", ValueKind::Editing, 1},
      {"bottom", ValueKind::Editing, 5},   {"enter", ValueKind::Editing, 28}, {"return", ValueKind::Character, 28},
      {"pf1", ValueKind::Editing, 59},     {"f10", ValueKind::Editing, 68},   {"f11", ValueKind::Editing, 84},
      {"pf40", ValueKind::Editing, 113},   {"eraseeol", ValueKind::Editing, 74}, {"curline", ValueKind::Editing, 76},
      {"rightmost", ValueKind::Editing, 79}, {"wordtabb", ValueKind::Editing, 115},
      {"wordtabf", ValueKind::Editing, 116}, {"leftmost", ValueKind::Editing, 248},
      {"clear", ValueKind::Editing, 252},  {"xtab", ValueKind::Editing, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FunctionNameRow* row = findfunctionname(c.name);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->kind, c.kind);
    EXPECT_EQ(row->value, c.value);
  }
  EXPECT_EQ(functionnametable().size(), 274u);
  EXPECT_EQ(findfunctionname("f41"), nullptr);
}

// Every name of the table is a character or a function as its list puts
// it: the printable characters and the character words are characters (so
// that a key defined as one types it), every other name is a function.
TEST(FunctionNames, EachNameIsACharacterOrAFunctionAsListed) {
  // Several names may share one code, such as asterisk, splat and star for 42, so the map goes
  // from name to code and not the other way.
  const std::map<std::string_view, int> words = {
      {"ampersand", 38},   {"asterisk", 42},     {"at", 64},           {"atsign", 64},
      {"backquote", 96},   {"backslash", 92},    {"bar", 124},         {"bell", 7},
      {"blank", 32},       {"caret", 94},        {"colon", 58},        {"comma", 44},
      {"dollar", 36},      {"dollarsign", 36},   {"doublequote", 34},  {"equal", 61},
      {"equals", 61},      {"exclamation", 33},  {"grave", 96},        {"greaterthan", 62},
      {"lbracket", 91},    {"leftbrace", 123},   {"leftbracket", 91},  {"leftparen", 40},
      {"lessthan", 60},    {"minus", 45},        {"percent", 37},      {"period", 46},
      {"plus", 43},        {"point", 46},        {"pound", 35},        {"poundsign", 35},
      {"question", 63},    {"questionmark", 63}, {"quote", 39},        {"rbracket", 93},
      {"return", 28},      {"rightbrace", 125},  {"rightbracket", 93}, {"rightparen", 41},
      {"semicolon", 59},   {"singlequote", 39},  {"slash", 47},        {"space", 32},
      {"splat", 42},       {"star", 42},         {"tilde", 126},       {"underline", 95},
  };
  int characters = 0;
  for (const FunctionNameRow& row : functionnametable()) {
    SCOPED_TRACE(std::string(row.name));
    // The range from ! to ~ is 33 to 126, which makes 94 one-character names.
    const bool printable = row.name.size() == 1 && row.name[0] >= '!' && row.name[0] <= '~';
    const auto word = words.find(row.name);
    if (printable) {
      EXPECT_EQ(row.kind, ValueKind::Character);
      EXPECT_EQ(row.value, static_cast<unsigned char>(row.name[0]));
    } else if (word != words.end()) {
      EXPECT_EQ(row.kind, ValueKind::Character);
      EXPECT_EQ(row.value, word->second);
    } else {
      EXPECT_EQ(row.kind, ValueKind::Editing);
    }
    if (row.kind == ValueKind::Character) ++characters;
  }
  // The 94 printable characters and the 48 words above make 142. The loop visits only rows that
  // exist, so it is this count that would show a character name absent from the table.
  EXPECT_EQ(characters, 142);
}

TEST(DefineToken, Kinds) {
  struct Case {
    const char* text;
    DefineToken kind;
    std::string token;
    int position;
    const char* shown;
  };
  // The position ends just behind the token, after any blanks before it. A name is cut to 13
  // characters, yet the position passes all 17 that were typed. A doubled quote inside a string
  // stands for one, so 'it''s' takes 7 characters and gives it's.
  const Case cases[] = {
      {"", DefineToken::End, "", 0, nullptr},
      {"   ", DefineToken::End, "", 3, nullptr},
      {"  Home x", DefineToken::Name, "Home", 6, nullptr},
      {"f13=", DefineToken::Name, "f13", 3, nullptr},
      {"a b", DefineToken::Single, "a", 1, nullptr},
      {"abcdefghijklmnopq", DefineToken::Name, "abcdefghijklm", 17, nullptr},
      {"-x", DefineToken::Hyphen, "-", 1, nullptr},
      {"= x", DefineToken::Equal, "=", 1, nullptr},
      {"2", DefineToken::Single, "2", 1, nullptr},
      {"'it''s' x", DefineToken::String, "it's", 7, nullptr},
      {"\"ab", DefineToken::Error, "ab", 3, "End of line before end of string constant in DEFINE"},
      {"x'41'", DefineToken::Hex, "A", 5, nullptr},
      {"X'4142' y", DefineToken::Hex, "AB", 7, nullptr},
      {"x'4G'", DefineToken::Error, "", 5, "Invalid hex constant"},
      {"x'00'", DefineToken::Error, "", 5, "Invalid hex constant"},
      {"x'4'", DefineToken::Single, "x", 1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Editor editor;
    editor.settings.consolemode = false;  // messages queue as on the editing screen
    int position = 0;
    std::string token;
    EXPECT_EQ(definetoken(editor, c.text, position, token), c.kind);
    EXPECT_EQ(token, c.token);
    EXPECT_EQ(position, c.position);
    // No expected text means that the queue must stay empty; otherwise exactly one message is
    // there, marked as an error.
    if (c.shown == nullptr) {
      EXPECT_TRUE(editor.messages.queue.empty());
    } else {
      ASSERT_EQ(editor.messages.queue.size(), 1u);
      EXPECT_EQ(editor.messages.queue[0].text, c.shown);
      EXPECT_TRUE(editor.messages.queue[0].error);
    }
  }
}

// Runs DEFINE on a fresh editor and gives the key code that a keystroke then
// produces.
struct Defined {
  Defined() { editor.settings.consolemode = false; }  // messages queue as on the editing screen
  int rc = 0;
  std::string message;
  Editor editor;
  // Reads the tables of this editor, so it shows the effect of the DEFINE run on it and of nothing
  // else.
  int code(KeyStroke stroke) const { return translatekeystroke(editor.devices.keys, stroke); }
};

void define(Defined& d, const char* operand) {
  int position = 0;
  Message message;
  d.rc = definekey(d.editor, operand, position, message);
  // Holds only what definekey hands back; what the tokenizer showed stays in the queue of the
  // editor.
  d.message = message.str();
}

TEST(DefineKey, Bindings) {
  struct Case {
    const char* operand;
    KeyStroke stroke;
    int code;
  };
  // Codes below 256 are characters, and editing function n gives 256 + n: clear is function 252,
  // so shift-f1 gives 508, and f2 with function 0 gives 256. Binding "a" leaves "A" as it was. The
  // equal sign between key and value may be left out, and it can itself be the key or the value,
  // as in "= -" and "- = =".
  const Case cases[] = {
      {"shift-f1 clear", pc::shiftf(1), 508},
      {"a x", pc::typed('a'), 'x'},
      {"a x", pc::typed('A'), 'A'},
      {"alt-q x'41'", pc::alt('q'), 'A'},
      {"F1 = Home", pc::f(1), 327},
      {"f1 home", pc::f(1), 327},
      {"alt-a f13", pc::alt('a'), 342},
      {"CTRL-F12 pf40", pc::ctrlf(12), 369},
      {"ctrl-a bottom", pc::ctrl('a'), 261},
      // A character key with neither a character nor a function gives code 0.
      {"enter nothing", pc::kEnter, 0},
      {"f2 nothing", pc::f(2), 256},
      {"padenter = =", pc::kPadEnter, '='},
      {"- = =", pc::typed('-'), '='},
      {"= -", pc::typed('='), '-'},
      {"tab backtab", pc::kTab, 271},
      {"shift-tab tab", pc::kBacktab, 265},
      {"home a", pc::kHome, 'a'},
      // "return" is a character name: the key types character 28.
      {"x return", pc::typed('x'), 28},
      {"f9 return", pc::f(9), 28},
      {"alt-f1 !", pc::altf(1), '!'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operand);
    Defined d;
    define(d, c.operand);
    EXPECT_EQ(d.rc, 0);
    EXPECT_EQ(d.message, "");
    EXPECT_EQ(d.code(c.stroke), c.code);
  }
}

TEST(DefineKey, Errors) {
  struct Case {
    const char* operand;
    int rc;
    const char* message;
  };
  // Code 1 is for keystrokes the BIOS does not return, 5 for the other errors. An empty operand,
  // or a string or hex constant where the key should stand, gives 0 without a message and binds
  // nothing. In "padenter =" the sign is taken as the separator, so the value is missing and the
  // message ends with an empty token.
  const Case cases[] = {
      {"", 0, ""},
      {"ctrl-2 home", 5, "DEFINE -- Cannot distinguish this keystroke: 2"},
      {"ctrl-8 home", 1, "DEFINE -- BIOS does not return this keystroke: 8"},
      {"shift f1", 5, "Syntax error in DEFINE command, hyphen expected"},
      {"shift", 5, "Syntax error in DEFINE command, hyphen expected"},
      {"alt-q x'4142'", 5, "Hex string longer than one byte in DEFINE"},
      {"nosuchkey home", 5, "DEFINE -- Key name unknown: nosuchkey"},
      {"Shift-F1 Nosuch", 5, "Undefined character or editing function in DEFINE: nosuch"},
      {"a 'x'", 5, "Invalid token: x"},
      {"a", 5, "Invalid token: "},
      {"'a' x", 0, ""},
      {"x'41' x", 0, ""},
      {"alt-enter '", 5, "Invalid token: "},
      {"padenter =", 5, "Invalid token: "},
      {"shift-up home", 1, "DEFINE -- BIOS does not return this keystroke: up"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operand);
    Defined d;
    define(d, c.operand);
    EXPECT_EQ(d.rc, c.rc);
    EXPECT_EQ(d.message, c.message);
    // The tables change only on success.
    const KeyTables start = initialkeytables();
    EXPECT_EQ(d.editor.devices.keys.chartochar, start.chartochar);
    EXPECT_EQ(d.editor.devices.keys.chartofunction, start.chartofunction);
    EXPECT_EQ(d.editor.devices.keys.scantochar, start.scantochar);
    EXPECT_EQ(d.editor.devices.keys.scantofunction, start.scantofunction);
  }
}

TEST(DefineKey, TokenizerErrorsAreShownAtOnce) {
  Defined d;
  // The open string is reported twice: the tokenizer queues its message while reading, and
  // definekey then returns its own with the text read so far.
  define(d, "a \"open");
  EXPECT_EQ(d.rc, 5);
  EXPECT_EQ(d.message, "Invalid token: open");
  ASSERT_EQ(d.editor.messages.queue.size(), 1u);
  EXPECT_EQ(d.editor.messages.queue[0].text, "End of line before end of string constant in DEFINE");

  Defined key;
  // Here the bad constant stands where the key should be, so definekey returns 0 and no message,
  // and the queued one is all the user sees.
  define(key, "x'zz' a");
  EXPECT_EQ(key.rc, 0);
  EXPECT_EQ(key.message, "");
  ASSERT_EQ(key.editor.messages.queue.size(), 1u);
  EXPECT_EQ(key.editor.messages.queue[0].text, "Invalid hex constant");
}

}  // namespace
}  // namespace ostrel
