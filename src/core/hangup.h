// The terminal closed, a logout or a shutdown (SIGHUP, SIGTERM): the signal
// is noted here for the process; the session acts on it (session/hangupexit.h).
#pragma once

namespace ostrel {

// Installs the handlers. They only note the signal; the editor acts on it
// at its next idle poll of the keyboard, never inside the handler.
void installhangup();
// The signal that arrived (SIGHUP or SIGTERM), or 0.
int hangupsignal();
// Forgets a noted signal (tests).
void clearhangup();

}  // namespace ostrel
