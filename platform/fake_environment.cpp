/*
 * Keeps variables in a list searched front to back by exact, case-sensitive name, so All gives
 * them in the order they were first set.
 */
#include "platform/fake_environment.h"

#include <algorithm>

namespace platform {

void FakeEnvironment::Set(std::string_view name, std::string_view value) {
  for (auto& variable : variables_) {
    if (variable.first == name) {
      variable.second = value;
      return;
    }
  }
  // Reached only when no entry matched, which keeps names unique.
  variables_.emplace_back(std::string(name), std::string(value));
}

void FakeEnvironment::Unset(std::string_view name) {
  std::erase_if(variables_, [&](const auto& variable) { return variable.first == name; });
}

std::optional<std::string> FakeEnvironment::Get(std::string_view name) {
  for (const auto& variable : variables_) {
    if (variable.first == name) return variable.second;
  }
  return std::nullopt;
}

}  // namespace platform
