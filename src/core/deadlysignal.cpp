#include "core/deadlysignal.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <cstring>

#include "core/fatal.h"

namespace ostrel {

namespace {

constexpr std::array<int, 5> kDeadly = {SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL};
// Room for the handler and the copies it writes; the copies' buffer is not on it.
constexpr std::size_t kHandlerStack = 256 * 1024;

struct Hooks {
  FatalSaveFn save = nullptr;
  void* context = nullptr;
  FatalRestoreFn restore = nullptr;
  char* guardlow = nullptr;
  std::size_t guardsize = 0;
  GuardFn onguard = nullptr;
  bool installed = false;
};
Hooks hooks;
volatile sig_atomic_t ending = 0;
alignas(16) char handlerstack[kHandlerStack];

void say(const char* text) {
  std::size_t length = std::strlen(text);
  while (length > 0) {
    const ssize_t n = ::write(STDERR_FILENO, text, length);
    if (n <= 0) return;
    text += n;
    length -= static_cast<std::size_t>(n);
  }
}

const char* signalname(int signal) {
  switch (signal) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGABRT: return "SIGABRT";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    default: return "a deadly signal";
  }
}

extern "C" void ondeadly(int signal, siginfo_t* info, void*) {
  if (signal == SIGSEGV && hooks.guardsize > 0 && info != nullptr) {
    char* at = static_cast<char*>(info->si_addr);
    if (at >= hooks.guardlow && at < hooks.guardlow + hooks.guardsize) {
      ::mprotect(hooks.guardlow, hooks.guardsize, PROT_READ | PROT_WRITE);
      hooks.guardsize = 0;
      if (hooks.onguard != nullptr) hooks.onguard();
      return;  // the faulting access is made again, now on memory that is there
    }
  }
  // A fault while the copies are written: the terminal at least goes back.
  if (ending == 0) {
    ending = 1;
    if (hooks.save != nullptr) hooks.save(hooks.context);
  }
  if (ending == 1) {
    ending = 2;
    if (hooks.restore != nullptr) hooks.restore();
  }
  say("Ostrel ended on ");
  say(signalname(signal));
  say(": an internal failure. Changed files were written to their autosave copies.\n");
  ::_exit(kExitInternal);
}

}  // namespace

void installdeadlysignals() {
  if (hooks.installed) return;
  stack_t stack {};
  stack.ss_sp = handlerstack;
  stack.ss_size = sizeof handlerstack;
  if (::sigaltstack(&stack, nullptr) != 0) return;
  struct sigaction action {};
  action.sa_sigaction = ondeadly;
  sigemptyset(&action.sa_mask);
  // SA_NODEFER: a second fault inside the handler reaches it again (and ends the process)
  // instead of killing it with the terminal still raw.
  action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
  for (int signal : kDeadly) ::sigaction(signal, &action, nullptr);
  hooks.installed = true;
}

void setfatalsave(FatalSaveFn save, void* context) {
  hooks.save = nullptr;
  hooks.context = context;
  hooks.save = save;
}

void setfatalrestore(FatalRestoreFn restore) { hooks.restore = restore; }

void setstackguard(void* low, std::size_t size, GuardFn onguard) {
  hooks.guardsize = 0;
  hooks.guardlow = static_cast<char*>(low);
  hooks.onguard = onguard;
  hooks.guardsize = size;
}

void clearstackguard() { hooks.guardsize = 0; }

}  // namespace ostrel
