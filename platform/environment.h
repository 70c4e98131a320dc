// The process environment (COMSPEC, PATH, the drive map variables, ...).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// The variable that maps a drive letter to a host directory: QVL_DRIVE_C for drive C:.
inline std::string DriveVariableName(char letter) {
  return std::string("QVL_DRIVE_") + letter;
}

class Environment {
 public:
  virtual ~Environment() = default;
  virtual std::optional<std::string> Get(std::string_view name) = 0;
  // All variables in the environment's order, as NAME, value pairs.
  virtual std::vector<std::pair<std::string, std::string>> All() = 0;
  // Host path of the running program's own file.
  virtual std::string ProgramPath() = 0;
};

}  // namespace platform
