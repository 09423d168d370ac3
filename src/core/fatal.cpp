/*
 * Ends the process on an internal failure, running the registered restorer first and at most once.
 */
#include "core/fatal.h"

#include <cstdlib>
#include <utility>

namespace ostrel {

namespace {
std::function<void()>& cleanupslot() {
  static std::function<void()> cleanup;
  return cleanup;
}
}  // namespace

void setfatalcleanup(std::function<void()> cleanup) { cleanupslot() = std::move(cleanup); }

void internalfailure(std::string_view text, std::FILE* stream) {
  if (auto& cleanup = cleanupslot()) {
    // The slot is emptied before the call, so a failure raised inside the restorer finds none and
    // cannot recurse.
    auto restore = std::move(cleanup);
    cleanup = nullptr;
    restore();
  }
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fflush(stream);
  // _Exit runs no destructors or atexit handlers.
  std::_Exit(kExitInternal);
}

}  // namespace ostrel
