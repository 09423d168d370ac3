// Allocation that reports running out of memory as an empty pointer instead
// of an exception, so that callers can give their own designed message.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace ostrel {

template <class T, class... Args>
std::unique_ptr<T> trymake(Args&&... args) {
  try {
    return std::make_unique<T>(std::forward<Args>(args)...);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

template <class T>
std::unique_ptr<T[]> trymakearray(std::size_t count) {
  try {
    return std::make_unique_for_overwrite<T[]>(count);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace ostrel
