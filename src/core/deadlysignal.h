// A deadly signal (SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL): a fault of the program, or
// of a library in it (a runaway REXX recursion overflowing the interpreter's stack). Its
// handler runs on a stack of its own, so that an overflowed stack can still be handled,
// and calls only what is safe in a signal handler: the hooks registered here write every
// changed file to a copy and give the terminal back, then the process ends with 99.
//
// Signals belong to the process, not to an editor: what the handler reaches is kept here
// for it, as plain function pointers and the context they are given.
#pragma once

#include <cstddef>

namespace ostrel {

// Writes the changed files' copies with async-signal-safe calls only.
using FatalSaveFn = void (*)(void* context);
// Gives the terminal back with async-signal-safe calls only.
using FatalRestoreFn = void (*)();
// Called when a fault hits the guard of a stack: the stack is about to overflow.
using GuardFn = void (*)();

// Installs the handlers (once per process) on an alternate signal stack.
void installdeadlysignals();
void setfatalsave(FatalSaveFn save, void* context);
void setfatalrestore(FatalRestoreFn restore);

// A region of memory below a stack in use: a fault in it makes it usable (what it guards
// goes on), calls onguard once, and the guard is gone until it is set again.
void setstackguard(void* low, std::size_t size, GuardFn onguard);
void clearstackguard();

}  // namespace ostrel
