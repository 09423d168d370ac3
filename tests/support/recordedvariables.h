// A variable store that records what EXTRACT sets, as name=value in the order set.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/variablestore.h"

namespace ostrel::testing {

class RecordedVariables : public VariableStore {
 public:
  int store(std::string_view name, std::string_view value) override {
    stored.push_back(std::string(name) + "=" + std::string(value));
    return 0;
  }
  std::vector<std::string> stored;
};

}  // namespace ostrel::testing
