#include "macro/extractcommand.h"

#include <array>
#include <cstdio>
#include <string>

#include "command/extract.h"
#include "command/optiontable.h"
#include "command/synonyms.h"
#include "core/commandstate.h"
#include "core/editor.h"
#include "core/hexstrings.h"
#include "core/returncodes.h"
#include "core/words.h"
#include "macro/rexxport.h"
#include "store/fileblock.h"
#include "store/linenumbers.h"
#include "store/filering.h"
#include "store/keydefinitions.h"
#include "store/linerecord.h"

namespace ostrel {

namespace {

constexpr int kKeyMax = 40;
constexpr std::size_t kRingNameWidth = 26;

// The items EXTRACT answers itself: each may fail with a message of its own,
// or describes more than the current file. Their option rows have no slot.
using OwnItemFn = int(Editor& editor, FileBlock& file, std::string_view item, int& position,
                      VariableStore& variables, Message& message);

struct OwnItem {
  int16_t code;  // of the option table
  OwnItemFn* run;
};

void putkey(VariableStore& variables, const FileBlock& file, int key) {
  const std::string stem = "PF" + std::to_string(key);
  const std::string definition = getdef(file, key - 1);
  if (definition == "*") {
    putempty(variables, stem);
  } else {
    putstem(variables, stem, {"BEFORE", definition});
  }
}

// The key number a word begins with; 0 when it begins with none.
int leadingnumber(std::string_view word) {
  int value = 0;
  for (char c : word) {
    if (!isdigit(c)) break;
    value = value * 10 + (c - '0');
    if (value > kKeyMax) return kKeyMax + 1;
  }
  return value;
}

// PF n (or PFn): one key; no word or "*": every key.
int extractpf(Editor&, FileBlock& file, std::string_view item, int& position, VariableStore& variables,
              Message& message) {
  const std::string word = nextword(item, position);
  if (word.empty() || word == "*") {
    for (int key = 1; key <= kKeyMax; ++key) putkey(variables, file, key);
    return rc::kOk;
  }
  const int key = leadingnumber(word);
  if (key < 1 || key > kKeyMax) {
    message = "Not a valid PF number: ";
    message += word;
    return rc::kInvalid;
  }
  putkey(variables, file, key);
  return rc::kOk;
}

// One file of the ring: the name padded to 26 characters, its TRUNC, size
// and current line.
std::string ringentry(const FileBlock& file) {
  std::string text = file.name;
  if (text.size() < kRingNameWidth) text.append(kRingNameWidth - text.size(), ' ');
  text += " Trunc=" + std::to_string(file.trunc);
  text += " Size=" + std::to_string(file.size());
  text += " Line=" + std::to_string(file.currentline != nullptr ? linenumber(file, file.currentline) : 0);
  return text;
}

// RING.1 the number of files, then one value a file from the current one on.
int extractring(Editor& editor, FileBlock& file, std::string_view, int&, VariableStore& variables, Message&) {
  const int count = filecount(editor);
  variables.store("RING.0", std::to_string(count + 1));
  variables.store("RING.1", std::to_string(count));
  const FileBlock* entry = &file;
  for (int index = 2; index <= count + 1 && entry != nullptr; ++index) {
    variables.store("RING." + std::to_string(index), ringentry(*entry));
    entry = nextfile(editor, *entry);
  }
  return rc::kOk;
}

// SYNONYM name: the synonym the dispatcher would use for the name, or the
// name itself when none matches.
int extractsynonym(Editor& editor, FileBlock&, std::string_view item, int& position, VariableStore& variables,
                   Message& message) {
  const std::string name = cmdword(item, position);
  if (name == "*") {
    message = "SYNONYM * not implemented";
    return rc::kInvalid;
  }
  if (name.empty() || !isletter(name.front())) {
    message = "Synonym name not specified";
    return rc::kInvalid;
  }
  if (const SynonymNode* node = matchingsynonym(editor.command, name)) {
    putstem(variables, "SYNONYM", {node->name, std::to_string(node->minimum), node->text});
  } else {
    putstem(variables, "SYNONYM", {name, std::to_string(name.size()), name});
  }
  return rc::kOk;
}

constexpr std::array<OwnItem, 3> kOwnItems{{
    {15, extractpf},       // PF and FK
    {20, extractring},     // RING
    {40, extractsynonym},  // SYNONYM
}};

const OwnItem* ownitem(int code) {
  for (const OwnItem& item : kOwnItems) {
    if (item.code == code) return &item;
  }
  return nullptr;
}

int runitem(Editor& editor, FileBlock& file, std::string_view item, VariableStore& variables, Message& message) {
  int position = 0;
  const int code = lookupword(optionentries(), cmdword(item, position));
  if (const OwnItem* own = ownitem(code)) return own->run(editor, file, item, position, variables, message);
  const OptionRow* row = code == kNoMatch ? nullptr : optionrow(code);
  if (row == nullptr || row->extract == nullptr) {
    message = "Unknown EXTRACT command";
    return rc::kNotFound;
  }
  return row->extract(editor, file, item, position, variables);
}

// The running program's variables; a value the interpreter refuses is
// reported and the rest go on.
class ReportingStore : public VariableStore {
 public:
  explicit ReportingStore(RexxPort& rexx) : rexx_(rexx) {}
  int store(std::string_view name, std::string_view value) override {
    const int result = rexx_.store(name, value);
    if (result != 0) std::fprintf(stderr, "rexxstore, rc = %d from RxVar\n", result);
    return result;
  }

 private:
  RexxPort& rexx_;
};

}  // namespace

int extractitems(Editor& editor, std::string_view text, int& position, FileBlock& file, VariableStore& variables,
                 Message& message) {
  const std::string upper = upcased(text);
  const int size = static_cast<int>(upper.size());
  skipblanks(upper, position);
  if (position >= size) return rc::kOk;
  char delimiter = upper[static_cast<std::size_t>(position++)];
  // Blanks behind the last item are no item of their own.
  while (upper.find_first_not_of(' ', static_cast<std::size_t>(position)) != std::string::npos) {
    std::string item;
    delimstring(item, delimiter, upper, position, false);
    if (const int result = runitem(editor, file, item, variables, message); result != rc::kOk) return result;
  }
  return rc::kOk;
}

int extractcommand(Editor& editor, std::string_view text, int& position, FileBlock*& current, Message& message) {
  if (current == nullptr) return rc::kNoFile;
  if (editor.macro.rexx == nullptr) {
    message = "Unknown EXTRACT command";
    return rc::kNotFound;
  }
  ReportingStore variables(*editor.macro.rexx);
  return extractitems(editor, text, position, *current, variables, message);
}

}  // namespace ostrel
