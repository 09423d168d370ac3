// The REXX interpreter port on Regina's SAA interface.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "macro/regina/rexxstack.h"
#include "macro/rexxport.h"

namespace ostrel {

class ReginaRexx : public RexxPort {
 public:
  // Unknown routine names become errors instead of shell commands
  // (NOEXT_COMMANDS_AS_FUNCS is added to the user's REGINA_OPTIONS). Programs run on a
  // stack of their own (rexxstack.h): one whose calls nest too deep is ended with an error.
  ReginaRexx();
  ReginaRexx(const ReginaRexx&) = delete;
  ReginaRexx& operator=(const ReginaRexx&) = delete;

  bool registerenvironment(std::string_view environment) override;
  RexxOutcome run(const std::string& path, std::string_view argument, std::string_view environment,
                  RexxHost& host) override;
  int store(std::string_view name, std::string_view value) override;
  std::optional<std::string> fetch(std::string_view name) override;

 private:
  bool registered_ = false;
  RexxStack stack_;
};

}  // namespace ostrel
