#include "command/set.h"

#include <string>

#include "command/optiontable.h"
#include "core/returncodes.h"
#include "core/words.h"

namespace ostrel {

int setcommand(Editor& editor, std::string_view text, int& position, FileBlock*& current,
               Message& message) {
  // Keywords are read from an upper-cased copy; the options whose operands
  // keep their case get the line as typed (the columns are the same).
  const std::string upper = upcased(text);
  const int code = lookupword(optionentries(), cmdword(upper, position));
  const OptionRow* row = code == kNoMatch ? nullptr : optionrow(code);
  if (row == nullptr || row->set == nullptr) {
    message = "Unknown SET command";
    return rc::kInvalid;
  }
  return row->set(editor, row->casekept ? text : std::string_view(upper), position, current, message);
}

}  // namespace ostrel
