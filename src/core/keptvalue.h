// A field set for the length of a scope and given back its value when the
// scope ends, however it ends (a return, an error path, a nested command).
#pragma once

#include <utility>

namespace ostrel {

template <typename T>
class KeptValue {
 public:
  KeptValue(T& field, T value) : field_(field), saved_(std::exchange(field, std::move(value))) {}
  ~KeptValue() { field_ = std::move(saved_); }
  KeptValue(const KeptValue&) = delete;
  KeptValue& operator=(const KeptValue&) = delete;

 private:
  T& field_;
  T saved_;
};

}  // namespace ostrel
