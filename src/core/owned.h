// An owning pointer to an object whose type its holder need not know. The
// layer that makes the object hands it over as a std::unique_ptr, and with it
// the way to free it, so the Editor on the ground floor can own the files,
// screens and line pool of the floors above without naming their types.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>

namespace ostrel {

template <class T>
class Owned {
 public:
  Owned() noexcept = default;
  Owned(std::nullptr_t) noexcept {}
  // Takes the object over; compiled where T is a complete type.
  Owned(std::unique_ptr<T> object) noexcept : object_(object.release()), free_(&destroy) {}
  Owned(Owned&& other) noexcept : object_(std::exchange(other.object_, nullptr)), free_(other.free_) {}
  Owned& operator=(Owned&& other) noexcept {
    if (this != &other) {
      reset();
      object_ = std::exchange(other.object_, nullptr);
      free_ = other.free_;
    }
    return *this;
  }
  Owned& operator=(std::nullptr_t) noexcept {
    reset();
    return *this;
  }
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  ~Owned() { reset(); }

  T* get() const noexcept { return object_; }
  T* operator->() const noexcept { return object_; }
  T& operator*() const noexcept { return *object_; }
  explicit operator bool() const noexcept { return object_ != nullptr; }
  friend bool operator==(const Owned& owned, std::nullptr_t) noexcept { return owned.object_ == nullptr; }

  void reset() noexcept {
    if (object_ != nullptr) free_(std::exchange(object_, nullptr));
  }

 private:
  static void destroy(T* object) noexcept { std::default_delete<T>()(object); }

  T* object_ = nullptr;
  void (*free_)(T*) noexcept = nullptr;
};

}  // namespace ostrel
