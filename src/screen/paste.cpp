#include "screen/paste.h"

#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "core/codepages.h"
#include "core/editor.h"
#include "core/stringedits.h"
#include "core/textcolumns.h"
#include "store/fileblock.h"
#include "store/linestore.h"
#include "store/readonly.h"

namespace ostrel {

namespace {

constexpr std::size_t kPiece = 511;
constexpr int kOutOfMemory = 4;
constexpr int kNotInCodePage = 5;  // a pasted character the file's code page lacks
constexpr const char* kNoMemoryText = "Out of memory. The pasted text was not inserted";

// The pasted lines: CR LF, LF and CR each end one.
std::vector<std::string_view> pastedlines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(start));
      return lines;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
  }
}

bool tabindentof(std::string_view bytes) {
  const std::size_t indent = bytes.find_first_not_of(" \t");
  return bytes.substr(0, indent).find('\t') != std::string_view::npos;
}

// One line of the result as its pieces: the text each piece holds and its form.
struct Piece {
  std::string text;
  LineForm form;
  std::string kept;  // the piece's shown text when a blank at its end must survive the join
  std::size_t rawstart = 0;  // the piece's bytes in its line's bytes
  std::size_t rawsize = 0;
};

// The pieces of one line of bytes (tabs expanded in each), the first with the form given
// for it, the last ending with linebreak.
// Pieces are 511 columns: bytes in a byte file, never a character cut in a UTF-8 one.
void addpieces(std::vector<Piece>& pieces, std::string_view bytes, const LineForm& first, LineBreak linebreak,
               Encoding encoding) {
  std::string expanded;
  int32_t kept = 0;
  std::size_t at = 0;
  do {
    const std::string_view rest = bytes.substr(at);
    const std::string_view part =
        rest.substr(0, isutf8(encoding) ? std::max<std::size_t>(fitbytes(rest, kPiece, encoding), 1) : kPiece);
    const std::size_t partstart = at;
    at += part.size();
    const bool last = at >= bytes.size();
    Piece piece;
    if (at == part.size()) {
      piece.form = first;
    } else {
      piece.form.continues = true;
    }
    piece.form.linebreak = last ? linebreak : LineBreak::Joined;
    expandtabsinto(expanded, part, kept);
    piece.text = expanded;
    if (!last && !expanded.empty() && expanded.back() == ' ') piece.kept = expanded;
    piece.rawstart = partstart;
    piece.rawsize = part.size();
    pieces.push_back(std::move(piece));
  } while (at < bytes.size());
}

// Where the cursor goes: after the first count bytes of the line that starts at piece first.
struct Place {
  std::size_t piece = 0;
  int column = 1;
};

Place placeafter(const std::vector<Piece>& pieces, std::size_t first, std::string_view bytes, std::size_t count,
                 Encoding encoding) {
  // The piece holding the byte at count; the end of the line is the end of its last piece.
  std::size_t index = pieces.size() - 1;
  for (std::size_t i = first; i < pieces.size(); ++i) {
    if (count < pieces[i].rawstart + pieces[i].rawsize) {
      index = i;
      break;
    }
  }
  const std::size_t start = pieces[index].rawstart;
  std::string expanded;
  int32_t kept = 0;
  expandtabsinto(expanded, bytes.substr(start, count - std::min(count, start)), kept);
  return {index, textwidth(expanded, encoding) + 1};
}

void freeall(Editor& editor, std::vector<LineRecord*>& records) {
  for (LineRecord* record : records) freeline(editor, record);
  records.clear();
}

int pastepieces(FileBlock& file, LineRecord*& line, int& column, std::string_view pasted, Message& message) {
  Editor& editor = file.editor;
  const Encoding encoding = file.encoding;
  std::vector<std::string_view> lines = pastedlines(pasted);
  const bool sentinel = issentinel(file, line);
  std::vector<Piece> pieces;
  Place place;

  if (sentinel) {
    if (lines.size() > 1 && lines.back().empty()) lines.pop_back();
    for (const std::string_view bytes : lines) {
      const std::size_t start = pieces.size();
      LineForm first;
      first.tabindent = tabindentof(bytes);
      addpieces(pieces, bytes, first, LineBreak::File, encoding);
      place = placeafter(pieces, start, bytes, bytes.size(), encoding);
    }
  } else {
    const std::string_view text = line->text();
    // The cursor's column, in the file's columns: a paste never cuts a character.
    const int cutcolumn = std::max(column, 1) - 1;
    const std::size_t cut = columnoffset(text, cutcolumn, encoding);
    std::string before(text.substr(0, cut));
    padright(before, cutcolumn, encoding);
    const std::string_view after = text.substr(cut);
    const LineForm form = line->form();
    const bool own = before.find_first_not_of(' ') != std::string::npos;
    const std::size_t count = lines.size();
    for (std::size_t i = 0; i < count; ++i) {
      std::string bytes;
      if (i == 0) bytes = before;
      bytes += lines[i];
      const std::size_t cursorat = bytes.size();
      if (i + 1 == count) bytes += after;
      LineForm first;
      if (i == 0) {
        first.continues = form.continues;
        first.tabindent = own ? form.tabindent != 0 : form.tabindent || tabindentof(lines[0]);
      } else {
        const bool blankstart = lines[i].find_first_not_of(" \t") == std::string_view::npos;
        first.tabindent = tabindentof(lines[i]) || (blankstart && form.tabindent);
      }
      const std::size_t start = pieces.size();
      addpieces(pieces, bytes, first, i + 1 == count ? form.linebreak : LineBreak::File, encoding);
      if (i + 1 == count) place = placeafter(pieces, start, bytes, cursorat, encoding);
    }
  }

  // Every record is made before anything changes, so that running out of memory leaves
  // the file as it was. The first piece of a pasted-into line replaces that line.
  const std::size_t made = sentinel ? 0 : 1;
  std::vector<LineRecord*> records;
  records.reserve(pieces.size());
  for (std::size_t i = made; i < pieces.size(); ++i) {
    Piece& piece = pieces[i];
    LineForm form = piece.form;
    if (!piece.kept.empty()) {
      form.hasraw = true;
      form.raw = piece.kept;
    }
    std::string stored = piece.text;
    if (stored.empty()) {
      stored.assign(1, ' ');
    } else if (form.linebreak != LineBreak::Joined) {  // a piece's last blanks are inside its line
      cuttrailingblanks(stored);
    }
    LineRecord* record = makeline(editor, stored, form);
    if (record == nullptr) {
      freeall(editor, records);
      message = kNoMemoryText;
      return kOutOfMemory;
    }
    records.push_back(record);
  }
  LineRecord* position = line == file.topoffile ? file.topoffile : line;
  if (line == file.endoffile) position = file.endoffile->previous;
  if (!sentinel) {
    Piece& first = pieces.front();
    LineForm form = first.form;
    const LineForm was = line->form();
    if (!first.kept.empty()) {
      form.hasraw = true;
      form.raw = first.kept;
    } else if (pieces.size() == 1 && was.hasraw) {
      // Pasted within one line: what the paste did not change keeps its bytes, as after
      // any other change of the line.
      form.hasraw = true;
      form.raw = was.raw;
      form.changed = true;
    }
    if (replaceline(file, first.text, line, message, &form) != 0) {
      freeall(editor, records);
      return kOutOfMemory;
    }
    position = line;
  }
  for (LineRecord* record : records) {
    linkline(file, position, record);
    position = record;
  }
  file.countchange();

  if (place.piece >= made) line = records[place.piece - made];
  column = place.column;
  return 0;
}

}  // namespace

int pastetext(FileBlock& file, LineRecord*& line, int& column, std::string_view pasted, Message& message) {
  if (pasted.empty()) return 0;
  if (refusereadonly(file, message)) return rc::kReadOnly;
  // The pieces of a paste too large for the memory left cannot be put together: nothing
  // changes then.
  try {
    if (!isutf8(file.encoding) && file.codepage != CodePage::Cp437 && file.editor.devices.utf8locale) {
      // The terminal pastes UTF-8: a file of another code page takes its characters' bytes,
      // and one the code page lacks refuses the paste whole.
      std::string bytes;
      if (const char32_t lacking = tocodepage(pasted, file.codepage, bytes); lacking != 0) {
        message = notincodepage(lacking, file.codepage);
        return kNotInCodePage;
      }
      return pastepieces(file, line, column, bytes, message);
    }
    return pastepieces(file, line, column, pasted, message);
  } catch (const std::bad_alloc&) {
    message = kNoMemoryText;
    return kOutOfMemory;
  }
}

}  // namespace ostrel
