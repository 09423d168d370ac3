// The stack the interpreter runs on: a large one of its own, so that a macro's runaway
// recursion (Regina nests C calls for every REXX call and has no limit of its own) neither
// overflows the editor's stack nor kills the editor. Below the part a program may use lies
// a guard; the first touch of it halts the program (Error 4 at its next clause), and the
// margin under the guard is room for the program to get there. The run stays on the
// editor's thread: Regina keeps its registrations and its halt flag per thread, and a
// halt asked for from another thread does not reach a program.
#pragma once

#include <cstddef>
#include <functional>

namespace ostrel {

class RexxStack {
 public:
  // What a program may nest into before it is halted.
  static constexpr std::size_t kDepthBytes = std::size_t{8} << 20;
  // Room below the guard for the halted program to reach its next clause.
  static constexpr std::size_t kMarginBytes = std::size_t{16} << 20;

  RexxStack();
  ~RexxStack();
  RexxStack(const RexxStack&) = delete;
  RexxStack& operator=(const RexxStack&) = delete;

  // Runs body on the stack (directly when already on it, for a nested run); onguard is
  // called, from a signal handler, when the guard is reached. False when the stack could
  // not be made: body then runs on the caller's stack.
  bool run(const std::function<void()>& body, void (*onguard)());

  // What one run hands across the switch of stacks.
  struct Context;

 private:
  char* base_ = nullptr;
  std::size_t size_ = 0;
  bool onit_ = false;
};

}  // namespace ostrel
