// The process-wide surroundings a test changes (an environment variable, the
// current directory), given back as they were when the test ends.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace ostrel::testing {

// One environment variable: kept as it is, or set (unset with nullopt) for
// the guard's lifetime; then put back, or unset again if it was not set.
class KeptVariable {
 public:
  explicit KeptVariable(std::string name) : name_(std::move(name)) {
    if (const char* value = std::getenv(name_.c_str())) saved_ = value;
  }
  KeptVariable(std::string name, const std::optional<std::string>& value) : KeptVariable(std::move(name)) {
    set(value);
  }
  ~KeptVariable() { set(saved_); }
  KeptVariable(const KeptVariable&) = delete;
  KeptVariable& operator=(const KeptVariable&) = delete;

  void set(const std::optional<std::string>& value) const {
    if (value) {
      ::setenv(name_.c_str(), value->c_str(), 1);
    } else {
      ::unsetenv(name_.c_str());
    }
  }

 private:
  std::string name_;
  std::optional<std::string> saved_;
};

// The current directory, entered elsewhere for the guard's lifetime (or only
// kept), and entered again at the end.
class KeptFolder {
 public:
  KeptFolder() : saved_(std::filesystem::current_path()) {}
  explicit KeptFolder(const std::filesystem::path& enter) : KeptFolder() { std::filesystem::current_path(enter); }
  ~KeptFolder() {
    std::error_code ignored;
    std::filesystem::current_path(saved_, ignored);
  }
  KeptFolder(const KeptFolder&) = delete;
  KeptFolder& operator=(const KeptFolder&) = delete;

 private:
  std::filesystem::path saved_;
};

}  // namespace ostrel::testing
