/*
 * Rebinds a key by rewriting its entries in the editor's key tables. The operand text is split
 * into tokens from a position that moves on with each one, and the key part is read first, with an
 * optional shift prefix. A lookup by key name and shift state then yields the table and the index
 * that the keystroke arrives under. The value, a name, a single character or a one-byte hex
 * constant, is parsed last and stored there. Key and value must both be accepted before a table
 * changes, so a refused command leaves the bindings as they were.
 */
#include "devices/define.h"

#include <cstdint>

#include "core/hexstrings.h"
#include "core/returncodes.h"
#include "core/words.h"
#include "devices/keynames.h"
#include "devices/messages.h"
#include "core/editor.h"

namespace ostrel {

namespace {

constexpr std::size_t kNameKept = 13;

enum class Table { Character, Scan };

struct ShiftWord {
  std::string_view word;
  ShiftIndex shift;
};
// The words must be in lower case, because readword lower-cases a name before it is compared with
// them.
constexpr ShiftWord kShiftWords[] = {
    {"shift", ShiftIndex::Shift}, {"ctrl", ShiftIndex::Ctrl}, {"alt", ShiftIndex::Alt}};

// Reads a key or value token; a hyphen or an equal sign counts as a single
// character, a name is lower-cased.
DefineToken readword(Editor& editor, std::string_view text, int& position, std::string& token) {
  DefineToken kind = definetoken(editor, text, position, token);
  if (kind == DefineToken::Hyphen || kind == DefineToken::Equal) kind = DefineToken::Single;
  // A single character keeps its case, so A and a reach the key lookup as different keys.
  if (kind == DefineToken::Name) lowcase(token);
  return kind;
}

// Writes the value into one table of the pair and zero into its partner, so that an earlier
// binding of the other kind does not linger. Binding a function to a key that held a character
// therefore clears the character.
void bind(KeyTables& tables, Table table, uint8_t key, ValueKind kind, uint8_t value) {
  const bool character = kind == ValueKind::Character;
  if (table == Table::Character) {
    tables.chartochar[key] = character ? value : 0;
    tables.chartofunction[key] = character ? 0 : value;
  } else {
    tables.scantochar[key] = character ? value : 0;
    tables.scantofunction[key] = character ? 0 : value;
  }
}

}  // namespace

// Skips blanks, then decides by the first character. The token is cleared first, so at End it is
// empty, while after an Error it may hold what was read so far.
DefineToken definetoken(Editor& editor, std::string_view text, int& position, std::string& token) {
  token.clear();
  const int size = static_cast<int>(text.size());
  if (position < 0) position = 0;
  while (position < size && text[static_cast<std::size_t>(position)] == ' ') ++position;
  if (position >= size) return DefineToken::End;
  auto at = [&text](int i) { return text[static_cast<std::size_t>(i)]; };
  const char c = at(position);
  if (c == '"' || c == '\'') {
    // The quote that opened the constant must also close it; the other kind is ordinary text
    // inside. For 'a''b' the doubled quote adds one quote and the token is a'b.
    for (int i = position + 1; i < size; ++i) {
      if (at(i) != c) {
        token.push_back(at(i));
      } else if (i + 1 < size && at(i + 1) == c) {
        token.push_back(c);
        // Steps over the second quote of the pair, which would otherwise be taken as the closing
        // one.
        ++i;
      } else {
        position = i + 1;
        return DefineToken::String;
      }
    }
    // Nothing usable is left after an unclosed constant, so the next call gives End.
    position = size;
    posterror(editor, "End of line before end of string constant in DEFINE");
    return DefineToken::Error;
  }
  if (c == '-' || c == '=') {
    token.push_back(c);
    ++position;
    return c == '-' ? DefineToken::Hyphen : DefineToken::Equal;
  }
  // At least four characters must follow the x, which is the quote, two digits and the closing
  // quote. X'41' has exactly four and is hex; X'4' has three and falls through to the letter case,
  // giving the single character X.
  if ((c == 'x' || c == 'X') && position + 1 < size && at(position + 1) == '\'' && size - position - 1 >= 4) {
    position += 2;
    const bool valid = hexstring(token, text, position) == rc::kOk;
    // The closing quote is passed over even after a bad constant, before the error is reported.
    if (position < size && at(position) == '\'') ++position;
    if (!valid) {
      posterror(editor, "Invalid hex constant");
      return DefineToken::Error;
    }
    return DefineToken::Hex;
  }
  if (isletter(c)) {
    const int start = position;
    while (position < size && (isletter(at(position)) || isdigit(at(position)))) ++position;
    token.assign(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(position - start)));
    // The position is already behind the whole name, so the part cut off here is not read as the
    // next token.
    if (token.size() > kNameKept) token.resize(kNameKept);
    // A lone letter is a Single, not a Name, which is why readword leaves it as typed.
    return token.size() == 1 ? DefineToken::Single : DefineToken::Name;
  }
  token.push_back(c);
  ++position;
  return DefineToken::Single;
}

// An empty operand is accepted and changes nothing. Messages for a refused key or value go to the
// caller through message, while tokenizer errors are posted to the editor directly.
int definekey(Editor& editor, std::string_view text, int& position, Message& message) {
  std::string key;
  DefineToken kind = readword(editor, text, position, key);
  if (kind == DefineToken::End) return rc::kOk;
  auto shift = ShiftIndex::Plain;
  for (const ShiftWord& word : kShiftWords) {
    if (kind != DefineToken::Name || key != word.word) continue;
    std::string hyphen;
    // Read with definetoken, not readword, because readword would turn the hyphen into a Single
    // and hide it.
    if (definetoken(editor, text, position, hyphen) != DefineToken::Hyphen) {
      message = "Syntax error in DEFINE command, hyphen expected";
      return rc::kInvalid;
    }
    shift = word.shift;
    // Here a hyphen may be the key itself: in ctrl-- the first one separates and the second is the
    // key. The loop ends after one prefix, so in shift-ctrl-a the word ctrl is looked up as a key
    // name.
    kind = readword(editor, text, position, key);
    break;
  }
  // Nothing that could name a key (a tokenizer error has been shown already).
  if (kind != DefineToken::Name && kind != DefineToken::Single) return rc::kOk;

  const KeyNameRow* row = findkeyname(key);
  if (row == nullptr) {
    message = "DEFINE -- Key name unknown: ";
    message += key;
    return rc::kInvalid;
  }
  // The shift state is used directly as an index, so the order of a row's states must follow the
  // values of ShiftIndex.
  const KeyDelivery delivery = row->states[static_cast<std::size_t>(shift)];
  if (delivery.kind == KeyKind::NotDelivered) {
    message = "DEFINE -- BIOS does not return this keystroke: ";
    message += key;
    return rc::kLimit;
  }
  if (delivery.kind == KeyKind::Same) {
    message = "DEFINE -- Cannot distinguish this keystroke: ";
    message += key;
    return rc::kInvalid;
  }
  const Table table = delivery.kind == KeyKind::Character ? Table::Character : Table::Scan;

  std::string value;
  kind = definetoken(editor, text, position, value);
  // The equal sign is optional and one is skipped. A second one is the value, so a == looks up =
  // as the value for the key a.
  if (kind == DefineToken::Equal) {
    kind = definetoken(editor, text, position, value);
  }
  if (kind == DefineToken::Hyphen || kind == DefineToken::Equal) kind = DefineToken::Single;
  if (kind == DefineToken::Name) lowcase(value);

  if (kind == DefineToken::Name || kind == DefineToken::Single) {
    const FunctionNameRow* target = findfunctionname(value);
    if (target == nullptr) {
      message = "Undefined character or editing function in DEFINE: ";
      message += value;
      return rc::kInvalid;
    }
    // The delivered value is the index into the table, and the target row says whether a character
    // or a function goes in.
    bind(editor.devices.keys, table, delivery.value, target->kind, target->value);
    return rc::kOk;
  }
  if (kind == DefineToken::Hex) {
    // X'4142' gives two bytes and is refused, since a key entry holds one.
    if (value.size() != 1) {
      message = "Hex string longer than one byte in DEFINE";
      return rc::kInvalid;
    }
    // The byte is bound as a character without a lookup among the function names.
    bind(editor.devices.keys, table, delivery.value, ValueKind::Character, static_cast<uint8_t>(value[0]));
    return rc::kOk;
  }
  // A quoted constant ends here too, as does a missing value, for which nothing follows the colon.
  message = "Invalid token: ";
  message += value;
  return rc::kInvalid;
}

}  // namespace ostrel
