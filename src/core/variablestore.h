// The variables of a running macro, set by their exact names: where EXTRACT
// puts what it reads of the editor. The REXX interpreter's port is one.
#pragma once

#include <string_view>

namespace ostrel {

class VariableStore {
 public:
  virtual ~VariableStore() = default;
  // 0 when the variable was set.
  virtual int store(std::string_view name, std::string_view value) = 0;
};

}  // namespace ostrel
