// The real shell port: host commands run as child processes of the user's
// shell on the terminal the editor was started on.
#pragma once

#include <string>
#include <string_view>

#include "devices/shellport.h"

namespace ostrel::shell {

class SystemShell : public ShellPort {
 public:
  // The shell is read from SHELL when the port is made: /bin/sh when SHELL
  // is unset or empty.
  SystemShell();

  ShellOutcome run(std::string_view command) override;
  std::string_view shellname() const override { return shell_; }
  void writeerror(std::string_view text) override;

 private:
  std::string shell_;
};

}  // namespace ostrel::shell
