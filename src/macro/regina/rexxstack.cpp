/*
 * Runs a function on a separately mapped stack and returns to the caller's stack when it ends. The
 * run method arms the guard, builds a context that enters onrexxstack and swaps to it; onrexxstack
 * calls the body, keeps an exception in the shared Context and swaps back, after which run clears
 * the guard and rethrows. Without a mapping, or when already on the stack, the body is called
 * directly.
 */
#include "macro/regina/rexxstack.h"

#include <sys/mman.h>
#include <ucontext.h>

#include <cstdint>
#include <exception>

#include "core/deadlysignal.h"

#if defined(__SANITIZE_ADDRESS__)
#define OSTREL_ASAN_FIBERS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OSTREL_ASAN_FIBERS 1
#endif
#endif
#ifdef OSTREL_ASAN_FIBERS
#include <sanitizer/common_interface_defs.h>
#endif

namespace ostrel {

namespace {

// Never touched: a fault here is an overflow even of the margin.
constexpr std::size_t kHardGuard = 64 * 1024;
constexpr std::size_t kSoftGuard = 1024 * 1024;
// From the lowest address up: 64 KB hard guard, 16 MB margin, 1 MB soft guard, 8 MB for the
// program. The stack grows down, so a deep program meets them in reverse.
constexpr std::size_t kTotal = kHardGuard + RexxStack::kMarginBytes + kSoftGuard + RexxStack::kDepthBytes;

}  // namespace

// What one run hands across the switch of stacks.
struct RexxStack::Context {
  ucontext_t caller{};
  ucontext_t program{};
  const std::function<void()>* body = nullptr;
  std::exception_ptr failure;
  const void* callerbottom = nullptr;
  std::size_t callersize = 0;
};

namespace {

// makecontext passes int arguments only: the context goes by its two halves.
extern "C" void onrexxstack(unsigned int low, unsigned int high) {
  auto* context = reinterpret_cast<RexxStack::Context*>((static_cast<std::uintptr_t>(high) << 32) | low);
#ifdef OSTREL_ASAN_FIBERS
  __sanitizer_finish_switch_fiber(nullptr, &context->callerbottom, &context->callersize);
#endif
  // An exception cannot unwind from this stack into the caller's, so it crosses in the context.
  try {
    (*context->body)();
  } catch (...) {
    context->failure = std::current_exception();
  }
#ifdef OSTREL_ASAN_FIBERS
  __sanitizer_start_switch_fiber(nullptr, context->callerbottom, context->callersize);
#endif
  // With uc_link null, returning from this function would end the thread, so control leaves by
  // this swap.
  swapcontext(&context->program, &context->caller);
}

}  // namespace

RexxStack::RexxStack() {
  void* mapped = ::mmap(nullptr, kTotal, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK,
                        -1, 0);
  if (mapped == MAP_FAILED) return;
  base_ = static_cast<char*>(mapped);
  size_ = kTotal;
  ::mprotect(base_, kHardGuard, PROT_NONE);
}

RexxStack::~RexxStack() {
  if (base_ != nullptr) ::munmap(base_, size_);
}

bool RexxStack::run(const std::function<void()>& body, void (*onguard)()) {
  // A nested run starting again at the top of the stack would overwrite the outer run's live
  // frames.
  if (onit_ || base_ == nullptr) {
    body();
    return base_ != nullptr;
  }
  char* const guard = base_ + kHardGuard + kMarginBytes;
  // A guard that was reached in an earlier run is made a guard again.
  if (::mprotect(guard, kSoftGuard, PROT_NONE) != 0) {
    body();
    return false;
  }
  installdeadlysignals();
  setstackguard(guard, kSoftGuard, onguard);
  Context context;
  context.body = &body;
  getcontext(&context.program);
  context.program.uc_stack.ss_sp = base_ + kHardGuard;
  context.program.uc_stack.ss_size = size_ - kHardGuard;
  context.program.uc_link = nullptr;
  const auto address = reinterpret_cast<std::uintptr_t>(&context);
  makecontext(&context.program, reinterpret_cast<void (*)()>(onrexxstack), 2, static_cast<unsigned int>(address),
              static_cast<unsigned int>(address >> 32));
  onit_ = true;
#ifdef OSTREL_ASAN_FIBERS
  void* fake = nullptr;
  __sanitizer_start_switch_fiber(&fake, base_ + kHardGuard, size_ - kHardGuard);
#endif
  swapcontext(&context.caller, &context.program);
#ifdef OSTREL_ASAN_FIBERS
  __sanitizer_finish_switch_fiber(fake, nullptr, nullptr);
#endif
  // Also reached when the body threw, so flag and guard are reset before the rethrow.
  onit_ = false;
  clearstackguard();
  if (context.failure) std::rethrow_exception(context.failure);
  return true;
}

}  // namespace ostrel
