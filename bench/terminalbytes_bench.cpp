// The bytes a turn in which one file line changed sends to a terminal: the
// editing screen of a 60 x 200 terminal is drawn once, then one line is
// typed over and the screen drawn and shown again. The terminal is a pseudo
// terminal of the benchmark's own, whose other end counts what arrives. The
// goal is less than 2 KiB per such turn (the "bytes_per_turn" counter).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "devices/display.h"
#include "devices/screenbuffer.h"
#include "devices/terminal/terminal.h"
#include "screen/draw.h"
#include "screen/layout.h"
#include "screen/screenlist.h"
#include "core/editor.h"
#include "store/filering.h"
#include "store/linestore.h"
#include "store/fileblock.h"

namespace {

using namespace ostrel;

constexpr int kRows = 60;
constexpr int kColumns = 200;

// A pseudo terminal standing in for standard input and output while it
// lives; a thread reads and counts everything written to it.
class CountingTerminal {
 public:
  CountingTerminal() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
    if (slave_ < 0) return;
    winsize size{};
    size.ws_row = kRows;
    size.ws_col = kColumns;
    ioctl(slave_, TIOCSWINSZ, &size);
    std::fflush(stdout);
    savedin_ = dup(STDIN_FILENO);
    savedout_ = dup(STDOUT_FILENO);
    dup2(slave_, STDIN_FILENO);
    dup2(slave_, STDOUT_FILENO);
    reader_ = std::thread([this] { drain(); });
  }
  ~CountingTerminal() {
    std::fflush(stdout);
    if (savedout_ >= 0) dup2(savedout_, STDOUT_FILENO);
    if (savedin_ >= 0) dup2(savedin_, STDIN_FILENO);
    stop_ = true;
    if (reader_.joinable()) reader_.join();
    for (int fd : {savedin_, savedout_, slave_, master_}) {
      if (fd >= 0) ::close(fd);
    }
  }
  CountingTerminal(const CountingTerminal&) = delete;
  CountingTerminal& operator=(const CountingTerminal&) = delete;

  bool ready() const { return slave_ >= 0; }

  // The count once nothing more arrives for a few milliseconds.
  long settled() {
    long before = -1;
    while (before != received_) {
      before = received_;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return before;
  }

 private:
  void drain() {
    char buffer[4096];
    while (!stop_) {
      pollfd input{master_, POLLIN, 0};
      if (::poll(&input, 1, 2) <= 0) continue;
      const ssize_t count = read(master_, buffer, sizeof buffer);
      if (count > 0) received_ += count;
    }
  }

  int master_ = -1;
  int slave_ = -1;
  int savedin_ = -1;
  int savedout_ = -1;
  std::atomic<bool> stop_{false};
  std::atomic<long> received_{0};
  std::thread reader_;
};

void drawall(Editor& editor) {
  CursorChoice cursor;
  for (auto& screen : editor.screens) {
    setcolumns(*screen);
    setlayout(*screen);
    drawscreen(*screen, cursor);
  }
  showscreen(editor);
}

void BM_TerminalBytesForOneChangedLine(benchmark::State& state) {
  if (std::getenv("TERM") == nullptr) setenv("TERM", "xterm-256color", 1);
  unsetenv("LINES");
  unsetenv("COLUMNS");
  CountingTerminal pty;
  terminal::Terminal terminal;
  if (!pty.ready() || !terminal.open()) {
    state.SkipWithError("no pseudo terminal");
    return;
  }
  Editor editor;
  editor.devices.port = &terminal;
  editor.devices.display = std::make_unique<DisplayRecord>();
  editor.devices.display->resize(terminal.rows(), terminal.columns());
  editor.settings.consolemode = false;
  FileBlock* current = nullptr;
  newfileblock(editor, current);
  FileBlock& file = *current;
  file.name = "lines.txt";
  LineRecord* last = file.topoffile;
  for (int i = 0; i < 2000; ++i) {
    std::string text = "line " + std::to_string(i) + std::string(120, 'x');
    last = addline(file, last, text);
  }
  file.currentline = file.topoffile;
  for (int i = 0; i < 1000; ++i) file.currentline = file.currentline->next;
  firstscreen(editor, file);
  drawall(editor);
  pty.settled();

  LineRecord* changing = file.currentline->next;
  long turns = 0;
  long bytes = 0;
  for (auto _ : state) {
    const long before = pty.settled();
    // Every character of the line differs from the turn before.
    std::string text(150, static_cast<char>('a' + turns % 26));
    Message message;
    replaceline(file, text, changing, message);
    drawall(editor);
    bytes += pty.settled() - before;
    ++turns;
  }
  terminal.close();
  state.counters["bytes_per_turn"] = turns > 0 ? static_cast<double>(bytes) / static_cast<double>(turns) : 0.0;
}
BENCHMARK(BM_TerminalBytesForOneChangedLine)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
