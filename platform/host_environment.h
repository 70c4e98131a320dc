// The process environment and the running program's file, read from the host.
#pragma once

#include "platform/environment.h"

namespace platform {

class HostEnvironment : public Environment {
 public:
  std::optional<std::string> Get(std::string_view name) override;
  std::vector<std::pair<std::string, std::string>> All() override;
  // From /proc/self/exe; empty when the host does not tell.
  std::string ProgramPath() override;
};

}  // namespace platform
