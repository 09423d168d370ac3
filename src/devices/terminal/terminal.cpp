#include "devices/terminal/terminal.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <string>
#include <utility>
#include <vector>

#include "core/fatal.h"
#include "devices/terminal/base64.h"
#include "devices/terminal/cellglyphs.h"
#include "devices/terminal/keytranslate.h"
#include "devices/terminal/mousetranslate.h"
#include "devices/terminal/pastecollector.h"
#include "devices/terminal/titletext.h"

namespace ostrel::terminal {

namespace {

// No cell of the buffer is drawn as this: what has not been shown yet.
constexpr Cell kNotShown{0xFFFFFFFFu, 0xFF, CellKind::Follow};
constexpr int kSequenceWaitMs = 10;
constexpr std::size_t kSequenceMax = 24;
// The code ncurses gives for the start of a bracketed paste: far above its own key codes
// and the extended ones it numbers from KEY_MAX up.
constexpr int kPasteStartKey = KEY_MAX + 0x400;
// A paste whose end does not come within this long is taken as it stands.
constexpr int kPasteWaitMs = 2000;
constexpr std::size_t kPasteChunk = 65536;
// Press and release reports (1000) in the SGR form (1006); off in the other order.
constexpr const char* kMouseOn = "\x1b[?1000h\x1b[?1006h";
constexpr const char* kMouseOff = "\x1b[?1006l\x1b[?1000l";
// DECSCUSR's steady bar.
constexpr int kBarShape = 6;

// PC colour numbers are not curses numbers.
constexpr std::array<short, 8> kCursesColour = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                                COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

short cursescolour(int pc) { return static_cast<short>(kCursesColour[static_cast<std::size_t>(pc & 7)] + (pc & 8)); }

// A 6-bit palette value (rgbRGB: the low three bits two thirds, the high
// three one third of each primary) as curses' 0-1000 intensities.
std::array<short, 3> rgbof(uint8_t value) {
  auto level = [value](int strong, int weak) {
    return static_cast<short>(((value >> strong) & 1) * 667 + ((value >> weak) & 1) * 333);
  };
  return {level(2, 5), level(1, 4), level(0, 3)};
}

// The glyphs and keys go through the wide-character calls, which need a UTF-8
// character type. The start-up has already chosen the locale from the user's
// environment (and C.UTF-8 where that is not UTF-8); this only makes sure of
// it for a terminal opened without that start-up.
void ensureutf8() {
  const char* codeset = nl_langinfo(CODESET);
  if (codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0) return;
  if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) std::setlocale(LC_CTYPE, "C.utf8");
}

bool capability(const char* name) {
  const char* value = tigetstr(name);
  return value != nullptr && value != reinterpret_cast<const char*>(-1);
}

// Blanks the terminal in its own colours before the user gets it, so that
// nothing the editor drew is left where the user's output goes. A terminal
// that reflows its alternate screen on leaving it after a change of size
// (tmux does) would otherwise carry rows of the editor's screen onto the
// user's; only cells blanked in the default colours are free to it. Then
// the terminal's attributes are put back to what ncurses believes them to
// be: its normal ones, white on black where there are colours.
void blankforuser(bool colours) {
  vidattr(A_NORMAL);
  if (capability("sgr0")) putp(tigetstr("sgr0"));
  if (capability("clear")) putp(tigetstr("clear"));
  if (colours && capability("setaf") && capability("setab")) {
    putp(tiparm(tigetstr("setaf"), COLOR_WHITE));
    putp(tiparm(tigetstr("setab"), COLOR_BLACK));
  }
  // putp and vidattr write through the standard output's buffer, ncurses'
  // own output does not: what was written here goes out first. The cursor
  // ncurses believes in is not where the clear left it; what follows moves
  // it by absolute positions (endwin to the last row, a repaint from a
  // cleared screen).
  std::fflush(stdout);
  clearok(curscr, TRUE);
}

// A terminal of the xterm kind by its name: the ones that take OSC sequences (the
// clipboard, the title) whether or not their terminfo entry says so.
bool xtermlike() {
  const char* term = std::getenv("TERM");
  if (term == nullptr) return false;
  static constexpr std::string_view kKinds[] = {"xterm", "tmux", "kitty", "foot", "wezterm", "alacritty", "rxvt"};
  const std::string_view name(term);
  for (const std::string_view kind : kKinds) {
    if (name.substr(0, kind.size()) == kind) return true;
  }
  return false;
}

std::string stringcapability(const char* name, const char* fallback) {
  return capability(name) ? std::string(tigetstr(name)) : std::string(fallback);
}

// A stop signal (SIGTSTP sent from outside; in raw mode Ctrl+Z is a key) hands the terminal
// back through ncurses' own handler: the editor's terminal modes (bracketed paste, the
// cursor's shape) go off before it and on again after. A signal handler can use nothing
// but these.
struct StopSequences {
  char off[64] = {};
  std::size_t offlength = 0;
  char on[64] = {};
  std::size_t onlength = 0;
  char shapereset[32] = {};
  std::size_t shaperesetlength = 0;
  char mouseon[32] = {};
  std::size_t mouseonlength = 0;
  char mouseoff[32] = {};
  std::size_t mouseofflength = 0;
  volatile sig_atomic_t mouse = 0;     // the mouse is reported
  volatile sig_atomic_t barshown = 0;  // the cursor's shape was changed and is to be put back
  volatile sig_atomic_t resumed = 0;   // the shape went back to the terminal's at a stop
  struct sigaction curses {};
  bool installed = false;
};
StopSequences stopsequences;

void writeall(const char* bytes, std::size_t length) {
  while (length > 0) {
    const ssize_t n = ::write(STDOUT_FILENO, bytes, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes += n;
    length -= static_cast<std::size_t>(n);
  }
}

void onstop(int signal) {
  const int saved = errno;
  writeall(stopsequences.off, stopsequences.offlength);
  if (stopsequences.mouse != 0) writeall(stopsequences.mouseoff, stopsequences.mouseofflength);
  if (stopsequences.barshown != 0) {
    writeall(stopsequences.shapereset, stopsequences.shaperesetlength);
    stopsequences.barshown = 0;
    stopsequences.resumed = 1;
  }
  stopsequences.curses.sa_handler(signal);
  writeall(stopsequences.on, stopsequences.onlength);
  if (stopsequences.mouse != 0) writeall(stopsequences.mouseon, stopsequences.mouseonlength);
  errno = saved;
}

template <std::size_t N>
bool copysequence(const std::string& sequence, char (&to)[N], std::size_t& length) {
  if (sequence.size() >= sizeof to) return false;
  std::memcpy(to, sequence.data(), sequence.size());
  length = sequence.size();
  return true;
}

void installstop(const std::string& on, const std::string& off, const std::string& shapereset,
                 const std::string& mouseon, const std::string& mouseoff) {
  struct sigaction current {};
  if (::sigaction(SIGTSTP, nullptr, &current) != 0) return;
  // Only where ncurses handles stopping: otherwise the terminal stays as it is anyway.
  if ((current.sa_flags & SA_SIGINFO) != 0 || current.sa_handler == SIG_DFL || current.sa_handler == SIG_IGN) return;
  if (!copysequence(on, stopsequences.on, stopsequences.onlength) ||
      !copysequence(off, stopsequences.off, stopsequences.offlength) ||
      !copysequence(shapereset, stopsequences.shapereset, stopsequences.shaperesetlength) ||
      !copysequence(mouseon, stopsequences.mouseon, stopsequences.mouseonlength) ||
      !copysequence(mouseoff, stopsequences.mouseoff, stopsequences.mouseofflength)) {
    return;
  }
  stopsequences.curses = current;
  struct sigaction ours = current;
  ours.sa_handler = onstop;
  stopsequences.installed = ::sigaction(SIGTSTP, &ours, nullptr) == 0;
}

void removestop() {
  if (!stopsequences.installed) return;
  ::sigaction(SIGTSTP, &stopsequences.curses, nullptr);
  stopsequences.installed = false;
}

}  // namespace

struct Terminal::Curses {
  SCREEN* screen = nullptr;
  bool colours = false;
  bool sixteen = false;       // bright colours of their own rather than bold
  bool changecolours = false;
  std::array<std::array<short, 3>, 16> usercolours{};
  bool paletteset = false;    // the editor's palette has been sent
  termios linemode{};         // the terminal modes while the user owns the screen
  // Bracketed paste, where the terminal has it: on while the editor owns the screen.
  bool bracketedpaste = false;
  std::string pasteon, pasteoff, pastestart, pasteend;
  // DECSCUSR where terminfo has it (Ss, Se): the bar while typing inserts.
  bool shapes = false;
  bool barshown = false;
  std::string shapebar, shapereset;
  // Mouse reports where terminfo names a mouse key (kmous): button presses and the wheel
  // (mode 1000) in the SGR form (1006), which has no limit on the column.
  bool mouse = false;
  bool mouseshown = false;
  // The clipboard sequence (OSC 52) where terminfo has it (Ms) or the terminal is of
  // the xterm kind; tmux takes it with its set-clipboard option.
  bool clipboard = false;
  // The window title where terminfo says the terminal has a status line (tsl, fsl) or it
  // is of the xterm kind; its own title is pushed at the first title and popped at the end.
  bool title = false;
  bool titlepushed = false;
};

Terminal::Terminal() = default;

Terminal::~Terminal() { close(); }

bool Terminal::open() {
  if (curses_) return true;
  openproblem_.clear();
  if (isatty(STDIN_FILENO) == 0) {
    openproblem_ = "Standard input is not a terminal.";
    return false;
  }
  if (isatty(STDOUT_FILENO) == 0) {
    openproblem_ = "Standard output is not a terminal.";
    return false;
  }
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') {
    openproblem_ = "TERM is not set.";
    return false;
  }
  ensureutf8();
  auto curses = std::make_unique<Curses>();
  curses->screen = newterm(nullptr, stdout, stdin);
  if (curses->screen == nullptr) {
    openproblem_ = "TERM=" + std::string(term) + " is not known to terminfo.";
    return false;
  }
  set_term(curses->screen);
  // A terminal that cannot place the cursor (TERM=dumb) would show the user
  // nothing of the screen while the editor waits for keys.
  if (!capability("cup")) {
    endwin();
    delscreen(curses->screen);
    openproblem_ = "TERM=" + std::string(term) + " cannot place the cursor.";
    return false;
  }
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  leaveok(stdscr, TRUE);
  scrollok(stdscr, FALSE);
  set_escdelay(25);
  curs_set(0);
  if (has_colors()) {
    start_color();
    curses->colours = true;
    curses->sixteen = COLORS >= 16 && COLOR_PAIRS >= 128;
    const int foregrounds = curses->sixteen ? 16 : 8;
    // Pair 0 is white on black, so that 64 pairs are enough on 8 colours.
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    for (int bg = 0; bg < 8; ++bg) {
      for (int fg = 0; fg < foregrounds; ++fg) {
        const int pair = bg * foregrounds + (fg ^ 7);
        if (pair != 0 && pair < COLOR_PAIRS) init_pair(static_cast<short>(pair), cursescolour(fg), cursescolour(bg));
      }
    }
    curses->changecolours = can_change_color() && COLORS >= 16;
  }
  if (capability("BE") && capability("BD")) {
    curses->bracketedpaste = true;
    curses->pasteon = tigetstr("BE");
    curses->pasteoff = tigetstr("BD");
    curses->pastestart = stringcapability("PS", "\x1b[200~");
    curses->pasteend = stringcapability("PE", "\x1b[201~");
    define_key(curses->pastestart.c_str(), kPasteStartKey);
  }
  if (capability("Ss") && capability("Se")) {
    curses->shapes = true;
    curses->shapebar = tiparm(tigetstr("Ss"), kBarShape);
    curses->shapereset = tigetstr("Se");
  }
  curses->clipboard = capability("Ms") || xtermlike();
  curses->title = (capability("tsl") && capability("fsl")) || xtermlike();
  if (capability("kmous")) {
    curses->mouse = true;
    // The reports are read here, not by ncurses: its mouse key would take their start.
    define_key(tigetstr("kmous"), 0);
  }
  if (curses->bracketedpaste || curses->shapes || curses->mouse) {
    installstop(curses->pasteon, curses->pasteoff, curses->shapereset, curses->mouse ? kMouseOn : "",
                curses->mouse ? kMouseOff : "");
  }
  curses_ = std::move(curses);
  given_ = false;
  implicit_ = false;
  forgetshown();
  bracketedpaste(true);
  setfatalcleanup([this] { emergencyrestore(); });
  return true;
}

void Terminal::bracketedpaste(bool on) {
  if (!curses_ || !curses_->bracketedpaste) return;
  putp((on ? curses_->pasteon : curses_->pasteoff).c_str());
  std::fflush(stdout);
}

// The terminal's modes that the editor changed go back to the terminal's own before the
// user gets the screen; taking it again turns on those that stay on, the cursor's shape
// follows at the next drawing.
void Terminal::givemodes() {
  bracketedpaste(false);
  applymouse(false);
  showshape(false);
}

void Terminal::reportmouse(bool on) {
  mousewanted_ = on;
  if (curses_ && !given_) applymouse(on);
}

void Terminal::applymouse(bool on) {
  if (!curses_ || !curses_->mouse || on == curses_->mouseshown) return;
  putp(on ? kMouseOn : kMouseOff);
  std::fflush(stdout);
  curses_->mouseshown = on;
  stopsequences.mouse = on ? 1 : 0;
}

void Terminal::showshape(bool bar) {
  if (!curses_ || !curses_->shapes) return;
  if (stopsequences.resumed != 0) {
    stopsequences.resumed = 0;
    curses_->barshown = false;
  }
  if (bar == curses_->barshown) return;
  putp((bar ? curses_->shapebar : curses_->shapereset).c_str());
  std::fflush(stdout);
  curses_->barshown = bar;
  stopsequences.barshown = bar ? 1 : 0;
}

// The terminal's own cursor goes on the drawn cursor cell, so that input methods, screen
// readers and the terminal's own cursor shapes know where it is; where no cursor is drawn
// it is hidden.
void Terminal::placerealcursor(int row, int column) {
  const bool inside = row >= 0 && row < shownrows_ && column >= 0 && column < showncolumns_;
  if (inside) {
    leaveok(stdscr, FALSE);
    wmove(stdscr, row, column);
    curs_set(1);
  } else {
    leaveok(stdscr, TRUE);
    curs_set(0);
  }
}

bool Terminal::setclipboard(std::string_view text) {
  if (!curses_ || !curses_->clipboard) return false;
  const std::string sequence = "\x1b]52;c;" + base64(text) + "\x07";
  std::fflush(stdout);
  writeall(sequence.data(), sequence.size());
  return true;
}

void Terminal::settitle(std::string_view text) {
  if (!curses_ || !curses_->title) return;
  std::string sequence;
  if (!curses_->titlepushed) sequence = kTitlePush;
  curses_->titlepushed = true;
  sequence += titlesequence(text);
  std::fflush(stdout);
  writeall(sequence.data(), sequence.size());
}

// The terminal's own title back, once the editor has set one.
void Terminal::poptitle() {
  if (!curses_ || !curses_->titlepushed) return;
  curses_->titlepushed = false;
  std::fflush(stdout);
  writeall(kTitlePop.data(), kTitlePop.size());
}

void Terminal::close() {
  if (!curses_) return;
  setfatalcleanup(nullptr);
  poptitle();
  removestop();
  if (!given_) {
    givemodes();
    // Blank the screen: it is all the user sees where there is no alternate screen.
    erase();
    wnoutrefresh(stdscr);
    doupdate();
    curs_set(1);
    endwin();
  }
  if (!capability("smcup")) {
    std::fputs("\r", stdout);
    if (const char* home = tigetstr("home"); home != nullptr && home != reinterpret_cast<const char*>(-1)) {
      putp(home);
    }
  }
  std::fflush(stdout);
  delscreen(curses_->screen);
  curses_.reset();
  given_ = false;
}

void Terminal::emergencyrestore() {
  if (!curses_) return;
  poptitle();
  if (!given_) {
    givemodes();
    endwin();
  }
  given_ = true;
  std::fflush(stdout);
}

int Terminal::rows() const { return curses_ ? LINES : 0; }
int Terminal::columns() const { return curses_ ? COLS : 0; }
bool Terminal::colour() const { return curses_ && curses_->colours; }

void Terminal::forgetshown() {
  shownrows_ = curses_ ? LINES : 0;
  showncolumns_ = curses_ ? COLS : 0;
  shown_.assign(static_cast<std::size_t>(shownrows_) * static_cast<std::size_t>(showncolumns_), kNotShown);
}

void Terminal::show(const std::vector<Cell>& cells, int rowcount, int columncount) {
  static const std::vector<std::string> noclusters;
  drawcells(cells, rowcount, columncount, noclusters, -1, -1);
}

void Terminal::showdisplay(const DisplayRecord& display) {
  const bool drawn = !display.cursoroverwritten;
  drawcells(display.cells, display.rows(), display.columns, display.clusters, drawn ? display.cursorrow : -1,
            drawn ? display.cursorcolumn : -1);
}

// Only cells whose drawn form changed are handed to ncurses. The drawn form of
// a wide character depends on the cell after it, and that of a right half on
// the cell before, so a change next to a wide character redraws both sides.
void Terminal::drawcells(const std::vector<Cell>& cells, int rowcount, int columncount,
                         const std::vector<std::string>& clusters, int cursorrow, int cursorcolumn) {
  if (!curses_) return;
  if (given_) {
    if (!implicit_) return;
    takescreen();
  }
  if (shownrows_ != LINES || showncolumns_ != COLS) forgetshown();
  const int rowsshown = std::min(rowcount, shownrows_);
  const int columnsshown = std::min(columncount, showncolumns_);
  const int foregrounds = curses_->sixteen ? 16 : 8;
  std::array<wchar_t, CCHARW_MAX + 1> text{};
  for (int r = 0; r < rowsshown; ++r) {
    const Cell* row = &cells[static_cast<std::size_t>(r * columncount)];
    bool afterwide = false;
    for (int c = 0; c < columnsshown; ++c) {
      const Cell* next = c + 1 < columnsshown ? &row[c + 1] : nullptr;
      bool wide = false;
      const Cell drawn = drawnform(row[c], next, afterwide, clusters, wide);
      afterwide = wide;
      Cell& was = shown_[static_cast<std::size_t>(r * showncolumns_ + c)];
      if (was == drawn) continue;
      was = drawn;
      if (drawn.kind == CellKind::Follow) continue;  // the wide character before it covers it
      const int fg = drawn.attribute & 0x0F;
      const int bg = (drawn.attribute >> 4) & 7;
      attr_t attributes = (drawn.attribute & 0x80) ? A_BLINK : A_NORMAL;
      short pair = 0;
      if (curses_->colours) {
        const int shownfg = curses_->sixteen ? fg : fg & 7;
        if (!curses_->sixteen && (fg & 8)) attributes |= A_BOLD;
        pair = static_cast<short>(bg * foregrounds + (shownfg ^ 7));
      } else {
        if (bg != 0) attributes |= A_REVERSE;
        if (fg & 8) attributes |= A_BOLD;
        if (bg == 0 && (fg & 7) == 1) attributes |= A_UNDERLINE;
      }
      const std::u32string glyphs = glyphsof(drawn, clusters, CCHARW_MAX - 1);
      std::size_t length = 0;
      for (char32_t g : glyphs) text[length++] = static_cast<wchar_t>(g);
      text[length] = L'\0';
      cchar_t cell;
      setcchar(&cell, text.data(), attributes, pair, nullptr);
      mvwadd_wch(stdscr, r, c, &cell);
    }
  }
  const bool cursorshown = cursorrow < rowsshown && cursorcolumn < columnsshown;
  placerealcursor(cursorshown ? cursorrow : -1, cursorshown ? cursorcolumn : -1);
  wnoutrefresh(stdscr);
  doupdate();
  showshape(insertcursor_ && cursorrow >= 0);
}

void Terminal::setpalette(const std::array<uint8_t, 16>& registers) {
  if (!curses_ || !curses_->changecolours || given_) return;
  for (int i = 0; i < 16; ++i) {
    const auto rgb = rgbof(registers[static_cast<std::size_t>(i)]);
    init_color(cursescolour(i), rgb[0], rgb[1], rgb[2]);
  }
  curses_->paletteset = true;
  doupdate();
}

bool Terminal::saveuserpalette() {
  if (!curses_ || !curses_->changecolours) return false;
  for (int i = 0; i < 16; ++i) {
    auto& rgb = curses_->usercolours[static_cast<std::size_t>(i)];
    color_content(cursescolour(i), &rgb[0], &rgb[1], &rgb[2]);
  }
  return true;
}

void Terminal::restoreuserpalette() {
  if (!curses_ || !curses_->changecolours || !curses_->paletteset) return;
  // The terminal's own reset gives the user's colours back exactly; what
  // ncurses reports as the colours is only its idea of the defaults.
  if (capability("oc")) {
    putp(tigetstr("oc"));
  } else {
    for (int i = 0; i < 16; ++i) {
      const auto& rgb = curses_->usercolours[static_cast<std::size_t>(i)];
      init_color(cursescolour(i), rgb[0], rgb[1], rgb[2]);
    }
  }
  curses_->paletteset = false;
  std::fflush(stdout);
}

void Terminal::givescreen() {
  if (!curses_ || given_) return;
  def_prog_mode();
  givemodes();
  blankforuser(curses_->colours);
  curs_set(1);
  endwin();
  std::fflush(stdout);
  tcgetattr(STDIN_FILENO, &curses_->linemode);
  given_ = true;
  implicit_ = false;
}

void Terminal::takescreen() {
  if (!curses_) return;
  if (given_) {
    reset_prog_mode();
    bracketedpaste(true);
    applymouse(mousewanted_);
    given_ = false;
    implicit_ = false;
    curs_set(0);
    leaveok(stdscr, TRUE);
    // The alternate screen may have been cleared meanwhile: repaint it all.
    clearok(curscr, TRUE);
    wnoutrefresh(stdscr);
    doupdate();
    // After the update: the first one after endwin sets the saved mode again.
    applyinterruptkey();
  }
}

void Terminal::writeconsole(std::string_view text) {
  if (!curses_) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
    return;
  }
  // The alarm alone is no line output: it leaves the screen where it is.
  if (!text.empty() && text.find_first_not_of('\a') == std::string_view::npos) {
    beep();
    return;
  }
  if (!given_) {
    givescreen();
    implicit_ = true;
  }
  // Line mode: a line end is CR LF on the terminal.
  std::string lines;
  for (char c : text) {
    if (c == '\n') lines.push_back('\r');
    lines.push_back(c);
  }
  std::fwrite(lines.data(), 1, lines.size(), stdout);
  std::fflush(stdout);
}

std::optional<std::string> Terminal::readconsole(std::size_t limit) {
  if (!curses_) return std::nullopt;
  if (!given_) {
    givescreen();
    implicit_ = true;
  }
  // The terminal is in the user's line mode: it echoes and edits the line.
  // One byte at a time, so that nothing typed after the line is taken.
  std::string line;
  bool any = false;
  for (;;) {
    char byte = 0;
    const ssize_t count = read(STDIN_FILENO, &byte, 1);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;
    any = true;
    if (byte == '\n') break;
    if (line.size() < limit) line.push_back(byte);
  }
  if (!any) return std::nullopt;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

void Terminal::interruptkey(bool on) {
  interruptkey_ = on;
  if (curses_ && !given_) applyinterruptkey();
}

// The editor's own terminal mode with the interrupt key on or off. While it
// is on, Ctrl+C raises SIGINT; the quit and suspend keys stay off, so that
// nothing else typed during a macro stops or suspends the editor. While the
// user owns the screen the user's own modes apply; taking the screen back
// applies this again.
void Terminal::applyinterruptkey() {
  termios mode{};
  if (tcgetattr(STDIN_FILENO, &mode) != 0) return;
  if (interruptkey_) {
    mode.c_lflag |= ISIG;
    mode.c_cc[VINTR] = 3;  // Ctrl+C
    mode.c_cc[VQUIT] = _POSIX_VDISABLE;
    mode.c_cc[VSUSP] = _POSIX_VDISABLE;
  } else {
    mode.c_lflag &= static_cast<tcflag_t>(~ISIG);
  }
  tcsetattr(STDIN_FILENO, TCSANOW, &mode);
  // ncurses puts its saved mode back after a shell-out: this is the one.
  def_prog_mode();
}

void Terminal::beep() {
  if (!curses_) return;
  if (given_) {
    std::fputc('\a', stdout);
    std::fflush(stdout);
  } else {
    ::beep();
  }
}

bool Terminal::takeresize() {
  const bool was = resized_;
  resized_ = false;
  return was;
}

std::optional<KeyStroke> Terminal::poll(int timeoutms) {
  if (!curses_) return std::nullopt;
  return given_ ? pollline(timeoutms) : pollcurses(timeoutms);
}

std::optional<KeyStroke> Terminal::pollcurses(int timeoutms) {
  wtimeout(stdscr, timeoutms);
  wint_t code = 0;
  const int kind = wget_wch(stdscr, &code);
  if (kind == ERR) return std::nullopt;
  if (kind == KEY_CODE_YES) {
    if (static_cast<int>(code) == kPasteStartKey) return readpaste();
    if (code == KEY_RESIZE) {
      resized_ = true;
      forgetshown();
      clearok(curscr, TRUE);
      return std::nullopt;
    }
    const char* name = keyname(static_cast<int>(code));
    return translatekey(name != nullptr ? TerminalKey::named(name) : TerminalKey::unknown());
  }
  if (code != 27) return translatekey(TerminalKey::typed(static_cast<char32_t>(code)));

  // What follows an Escape at once is Alt with a key, or a sequence that
  // ncurses did not know.
  std::u32string after;
  wtimeout(stdscr, 0);
  wint_t next = 0;
  const int nextkind = wget_wch(stdscr, &next);
  if (nextkind == KEY_CODE_YES) {
    const char* name = keyname(static_cast<int>(next));
    if (next == KEY_RESIZE) resized_ = true;
    return translatekey(name != nullptr && next != KEY_RESIZE ? TerminalKey::named(name, true)
                                                              : TerminalKey::typed(27));
  }
  if (nextkind != ERR) {
    after.push_back(static_cast<char32_t>(next));
    if (next == '[' || next == 'O') {
      wtimeout(stdscr, kSequenceWaitMs);
      while (!sequencecomplete(after) && after.size() < kSequenceMax) {
        wint_t more = 0;
        const int morekind = wget_wch(stdscr, &more);
        if (morekind == ERR) break;
        if (morekind == KEY_CODE_YES) {
          ungetch(static_cast<int>(more));  // the key after a broken sequence is kept
          return translatekey(TerminalKey::unknown());
        }
        after.push_back(static_cast<char32_t>(more));
      }
    }
  }
  if (auto stroke = mousestroke(after)) return stroke;
  // A report of the terminal's own (the answer to a question a program asked
  // it) is no key.
  if (!after.empty() && reportlength(after) == after.size()) return std::nullopt;
  // The start of a paste that ncurses did not decode.
  if (curses_->bracketedpaste && curses_->pastestart.size() > 1) {
    const std::string& start = curses_->pastestart;
    bool same = after.size() + 1 == start.size();
    for (std::size_t i = 0; same && i < after.size(); ++i) same = after[i] == static_cast<unsigned char>(start[i + 1]);
    if (same) return readpaste();
  }
  return translatekey(decodesequence(after));
}

// The bytes of a paste come straight from the terminal up to its end (ncurses reads one
// byte at a time, so nothing of them is in its queue): escape sequences in them are text.
// Bytes after the end are keys typed after the paste and go back to ncurses in order.
std::optional<KeyStroke> Terminal::readpaste() {
  PasteCollector collector(curses_->pasteend);
  std::vector<char> chunk(kPasteChunk);
  while (!collector.finished()) {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    const int ready = ::poll(&input, 1, kPasteWaitMs);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    const ssize_t count = ::read(STDIN_FILENO, chunk.data(), chunk.size());
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (count <= 0) break;
    collector.take({chunk.data(), static_cast<std::size_t>(count)});
  }
  const std::string_view rest = collector.rest();
  for (auto at = rest.rbegin(); at != rest.rend(); ++at) ungetch(static_cast<unsigned char>(*at));
  if (collector.lost()) {
    paste_.reset();
  } else {
    paste_ = std::move(collector.text());
  }
  return kPasteStroke;
}

// A mouse report is one stroke, whatever it reports; what the editor does not act on
// (a release, another button) is read and dropped, never taken as keys.
std::optional<KeyStroke> Terminal::mousestroke(std::u32string& after) {
  if (legacymousestart(after)) {
    wtimeout(stdscr, kSequenceWaitMs);
    while (after.size() < 5) {
      wint_t more = 0;
      if (wget_wch(stdscr, &more) != OK) break;
      after.push_back(static_cast<char32_t>(more));
    }
  }
  const MouseSequence sequence = decodemouse(after);
  if (!sequence.mouse) return std::nullopt;
  mouse_ = sequence.report;
  return kMouseStroke;
}

std::optional<std::string> Terminal::takepaste() { return std::exchange(paste_, std::string()); }

std::optional<KeyStroke> Terminal::pollline(int timeoutms) {
  // The user owns the screen (a pause prompt): read the terminal directly in
  // raw mode so that one key answers, then put the line mode back.
  termios raw = curses_->linemode;
  raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  pollfd input{STDIN_FILENO, POLLIN, 0};
  std::optional<KeyStroke> stroke;
  if (::poll(&input, 1, timeoutms) > 0) {
    unsigned char bytes[32];
    const ssize_t count = read(STDIN_FILENO, bytes, sizeof bytes);
    std::size_t at = 0;
    const auto rest = [&bytes, count](std::size_t from) {
      std::u32string text;
      for (auto i = static_cast<ssize_t>(from); i < count; ++i) text.push_back(bytes[i]);
      return text;
    };
    // The terminal's answers to a question that a program run from here
    // asked it (where the cursor is) may come after the program ended: they
    // are no key, and must not answer "Press Enter to continue".
    while (static_cast<ssize_t>(at) < count && bytes[at] == 27) {
      const std::size_t report = reportlength(rest(at + 1));
      if (report == 0) break;
      at += 1 + report;
    }
    if (static_cast<ssize_t>(at) < count) {
      if (bytes[at] == 27) {
        stroke = translatekey(decodesequence(rest(at + 1)));
      } else {
        stroke = translatekey(TerminalKey::typed(bytes[at] < 128 ? bytes[at] : 0xFFFD));
      }
    }
  }
  tcsetattr(STDIN_FILENO, TCSANOW, &curses_->linemode);
  return stroke;
}

}  // namespace ostrel::terminal
