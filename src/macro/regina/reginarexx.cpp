#include "macro/regina/reginarexx.h"

#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "macro/regina/tracefilter.h"

#define INCL_RXSUBCOM
#define INCL_RXSHV
#define INCL_RXSYSEXIT
#define INCL_RXARI
#include <rexxsaa.h>

namespace ostrel {

namespace {

constexpr const char* kExitName = "OSTREL_RXIO";
// The REXX error "Control stack full": what a program whose calls nest too deep ends with.
constexpr int kTooDeep = 11;
constexpr const char* kExtOption = "NOEXT_COMMANDS_AS_FUNCS";

// The program running now: its host and what its trace lines go through.
struct Running {
  RexxHost* host = nullptr;
  TraceFilter filter;
};

// Regina calls the handler and the exit with no context of ours, and it runs
// every program on the calling thread: the program running now is kept here
// for them (and put back after a nested run).
thread_local Running* running = nullptr;

// The signals whose handlers Regina replaces with its own at its first call.
constexpr std::array<int, 3> kReginaSignals = {SIGINT, SIGTERM, SIGHUP};

// Keeps the dispositions of the signals Regina takes over for as long as it
// lives, and puts them back when it goes: around Regina's first call, the
// editor's own (Ctrl+C ignored, a hang-up saving the files) stay in force.
class KeptSignals {
 public:
  KeptSignals() {
    for (std::size_t i = 0; i < kReginaSignals.size(); ++i) sigaction(kReginaSignals[i], nullptr, &saved_[i]);
  }
  ~KeptSignals() {
    for (std::size_t i = 0; i < kReginaSignals.size(); ++i) sigaction(kReginaSignals[i], &saved_[i], nullptr);
  }
  KeptSignals(const KeptSignals&) = delete;
  KeptSignals& operator=(const KeptSignals&) = delete;
  const struct sigaction& saved(int signal) const {
    std::size_t i = 0;
    while (i + 1 < kReginaSignals.size() && kReginaSignals[i] != signal) ++i;
    return saved_[i];
  }

 private:
  std::array<struct sigaction, kReginaSignals.size()> saved_{};
};

// While a program runs, the interrupt signal (Ctrl+C, which the terminal
// sends while a macro runs), a hang-up and a termination raise the halt
// condition in it: a program that loops for ever ends with Error 4 "Program
// interrupted" and the editor goes on. What the editor's own disposition does
// with the signal is done first (a hang-up is noted, so the files are saved
// once the program has ended). Signals are the process's, so the
// dispositions in force before the run are kept here for the handler.
KeptSignals* beforerun = nullptr;

extern "C" void haltprogram(int signal) {
  if (beforerun != nullptr) {
    const struct sigaction& before = beforerun->saved(signal);
    if ((before.sa_flags & SA_SIGINFO) == 0 && before.sa_handler != SIG_IGN && before.sa_handler != SIG_DFL &&
        before.sa_handler != nullptr) {
      before.sa_handler(signal);
    }
  }
  RexxSetHalt(getpid(), 0);
}

// The halting handlers for one outermost run; a nested run keeps the outer's.
class HaltingSignals {
 public:
  HaltingSignals() {
    if (beforerun != nullptr) return;
    kept_.emplace();
    beforerun = &*kept_;
    struct sigaction action {};
    action.sa_handler = haltprogram;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a read the program waits in (PULL from the terminal) returns, so that a
    // hang-up or termination is acted on at once instead of after the next typed line.
    action.sa_flags = 0;
    for (int signal : kReginaSignals) sigaction(signal, &action, nullptr);
  }
  ~HaltingSignals() {
    if (!kept_) return;
    kept_.reset();  // the dispositions from before the run come back
    beforerun = nullptr;
  }
  HaltingSignals(const HaltingSignals&) = delete;
  HaltingSignals& operator=(const HaltingSignals&) = delete;

 private:
  std::optional<KeptSignals> kept_;
};

// The program's calls nested down to the guard of its stack: it is halted, and told why.
volatile std::sig_atomic_t toodeep = 0;

extern "C" void haltdeepprogram() {
  toodeep = 1;
  RexxSetHalt(getpid(), 0);
}

// Puts text into a result string Regina lends (256 bytes), or into a block
// of Regina's memory that it frees when the text is longer.
void giveresult(RXSTRING& result, const std::string& text) {
  if (result.strptr == nullptr || text.size() >= result.strlength) {
    result.strptr = static_cast<char*>(RexxAllocateMemory(static_cast<ULONG>(text.size() + 1)));
    if (result.strptr == nullptr) {
      result.strlength = 0;
      return;
    }
  }
  std::memcpy(result.strptr, text.c_str(), text.size() + 1);
  result.strlength = static_cast<ULONG>(text.size());
}

APIRET subcommand(PRXSTRING command, PUSHORT flags, PRXSTRING result) {
  const std::string_view text(command->strptr != nullptr ? command->strptr : "", command->strlength);
  const int rc = running != nullptr ? running->host->command(text) : -3;
  giveresult(*result, std::to_string(rc));
  // Return codes 0 and 1 are success; every other one raises ERROR.
  const bool failed = rc != 0 && rc != 1;
  *flags = failed ? RXSUBCOM_ERROR : RXSUBCOM_OK;
  if (running != nullptr) running->filter.commanddone(rc, failed);
  return 0;
}

LONG inputoutput(LONG function, LONG subfunction, PEXIT parameters) {
  if (function != RXSIO || running == nullptr) return RXEXIT_NOT_HANDLED;
  RexxHost& host = *running->host;
  switch (subfunction) {
    case RXSIOSAY: {
      const RXSTRING& line = reinterpret_cast<RXSIOSAY_PARM*>(parameters)->rxsio_string;
      running->filter.otheroutput();
      host.say(std::string_view(line.strptr != nullptr ? line.strptr : "", line.strlength));
      return RXEXIT_HANDLED;
    }
    case RXSIOTRC: {
      const RXSTRING& line = reinterpret_cast<RXSIOTRC_PARM*>(parameters)->rxsio_string;
      const std::optional<std::string> shown =
          running->filter.traceline(std::string_view(line.strptr != nullptr ? line.strptr : "", line.strlength));
      if (shown) host.trace(*shown);
      return RXEXIT_HANDLED;
    }
    case RXSIOTRD:
    case RXSIODTR: {
      RXSTRING& answer = reinterpret_cast<RXSIOTRD_PARM*>(parameters)->rxsiotrd_retc;
      running->filter.otheroutput();
      // The end of the input reads as an empty line.
      giveresult(answer, host.pull().value_or(std::string()));
      return RXEXIT_HANDLED;
    }
    default:
      return RXEXIT_NOT_HANDLED;
  }
}

}  // namespace

ReginaRexx::ReginaRexx() {
  const char* options = std::getenv("REGINA_OPTIONS");
  std::string value = options != nullptr ? options : "";
  if (value.find(kExtOption) == std::string::npos) {
    if (!value.empty()) value += ' ';
    value += kExtOption;
    ::setenv("REGINA_OPTIONS", value.c_str(), 1);
  }
}

bool ReginaRexx::registerenvironment(std::string_view environment) {
  if (registered_) return true;
  const KeptSignals editors;
  const std::string name(environment);
  // A second registration of a name answers 30 and keeps the first handler:
  // a name already known counts as registered.
  const APIRET subcom = RexxRegisterSubcomExe(name.c_str(), &subcommand, nullptr);
  USHORT flag = 0;
  const bool subcomknown =
      subcom == RXSUBCOM_OK || (RexxQuerySubcom(name.c_str(), nullptr, &flag, nullptr) == 0 && flag != 0);
  const APIRET exitrc = RexxRegisterExitExe(kExitName, &inputoutput, nullptr);
  registered_ = subcomknown && (exitrc == RXEXIT_OK || exitrc == RXEXIT_NOTREG);
  return registered_;
}

RexxOutcome ReginaRexx::run(const std::string& path, std::string_view argument, std::string_view environment,
                            RexxHost& host) {
  std::string argumenttext(argument);
  RXSTRING arguments{static_cast<ULONG>(argumenttext.size()), argumenttext.data()};
  RXSYSEXIT exits[2] = {{const_cast<char*>(kExitName), RXSIO}, {nullptr, RXENDLST}};
  char buffer[512];
  RXSTRING result{sizeof buffer, buffer};
  SHORT returncode = 0;
  const std::string environmentname(environment);

  Running program;
  program.host = &host;
  Running* outer = running;
  running = &program;
  APIRET status = 0;
  if (outer == nullptr) toodeep = 0;
  {
    const HaltingSignals halting;
    stack_.run(
        [&] {
          status = RexxStart(1, &arguments, path.c_str(), nullptr, environmentname.c_str(), RXSUBROUTINE, exits,
                             &returncode, &result);
        },
        haltdeepprogram);
  }
  if (outer == nullptr && toodeep != 0) {
    host.trace("Macro ended: its calls nest deeper than its stack of " +
               std::to_string(RexxStack::kDepthBytes >> 20) + " MB allows");
    status = static_cast<APIRET>(-kTooDeep);
  }
  running = outer;
  if (result.strptr != nullptr && result.strptr != buffer) RexxFreeMemory(result.strptr);
  return {static_cast<int>(static_cast<long>(status)), returncode};
}

int ReginaRexx::store(std::string_view name, std::string_view value) {
  // Outside a run, the variable pool may be Regina's first call of all.
  std::optional<KeptSignals> editors;
  if (running == nullptr) editors.emplace();
  std::string namecopy(name);
  std::string valuecopy(value);
  SHVBLOCK block{};
  block.shvname = {static_cast<ULONG>(namecopy.size()), namecopy.data()};
  block.shvnamelen = static_cast<ULONG>(namecopy.size());
  block.shvvalue = {static_cast<ULONG>(valuecopy.size()), valuecopy.data()};
  block.shvvaluelen = static_cast<ULONG>(valuecopy.size());
  block.shvcode = RXSHV_SET;
  const APIRET rc = RexxVariablePool(&block);
  // A variable that was new is set as well.
  return rc == RXSHV_OK || rc == RXSHV_NEWV ? 0 : static_cast<int>(rc);
}

std::optional<std::string> ReginaRexx::fetch(std::string_view name) {
  // Outside a run, the variable pool may be Regina's first call of all.
  std::optional<KeptSignals> editors;
  if (running == nullptr) editors.emplace();
  std::string namecopy(name);
  SHVBLOCK block{};
  block.shvname = {static_cast<ULONG>(namecopy.size()), namecopy.data()};
  block.shvnamelen = static_cast<ULONG>(namecopy.size());
  block.shvvalue = {0, nullptr};  // Regina gives a block of its own
  block.shvcode = RXSHV_FETCH;
  const APIRET rc = RexxVariablePool(&block);
  std::optional<std::string> value;
  if (rc == RXSHV_OK && block.shvvalue.strptr != nullptr) value.emplace(block.shvvalue.strptr, block.shvvalue.strlength);
  if (block.shvvalue.strptr != nullptr) RexxFreeMemory(block.shvvalue.strptr);
  return value;
}

}  // namespace ostrel
