// A fresh directory for macro files, made the current directory while a test
// runs, and removed afterwards.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "core/editor.h"

#include "keptsurroundings.h"

namespace ostrel::testing {

class MacroDirectory {
 public:
  MacroDirectory() {
    char pattern[] = "/tmp/ostrel-macros-XXXXXX";
    path_ = ::mkdtemp(pattern);
    entered_.emplace(path_);
  }
  ~MacroDirectory() {
    entered_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  MacroDirectory(const MacroDirectory&) = delete;
  MacroDirectory& operator=(const MacroDirectory&) = delete;

  // Writes the file (relative to the directory) and gives its full path.
  std::string write(const std::string& name, const std::string& content) const {
    const std::string full = path_ + "/" + name;
    std::filesystem::create_directories(std::filesystem::path(full).parent_path());
    std::ofstream(full, std::ios::binary) << content;
    return full;
  }
  const std::string& path() const { return path_; }

  // The directory is the current one, where a macro run by its name could
  // have been planted: the user of these tests trusts it, once a run. Tests
  // of the trust itself answer otherwise.
  static void trustin(Editor& editor) {
    editor.macro.asktrust = [](std::string_view) { return TrustAnswer::Once; };
  }

 private:
  std::string path_;
  std::optional<KeptFolder> entered_;
};

}  // namespace ostrel::testing
