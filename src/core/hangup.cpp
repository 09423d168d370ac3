#include "core/hangup.h"

#include <csignal>
#include <cstdlib>


namespace ostrel {

namespace {

// Signals are delivered to the process, not to an editor: the flag is the
// one thing a handler may safely touch.
volatile std::sig_atomic_t noted = 0;

extern "C" void notehangup(int signal) { noted = signal; }

}  // namespace

void installhangup() {
  struct sigaction action {};
  action.sa_handler = notehangup;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a waiting read returns at once
  sigaction(SIGHUP, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

int hangupsignal() { return noted; }

void clearhangup() { noted = 0; }

}  // namespace ostrel
