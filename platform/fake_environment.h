// An environment for tests: the variables and the program path are whatever the test sets.
#pragma once

#include "platform/environment.h"

namespace platform {

class FakeEnvironment : public Environment {
 public:
  // Replaces the value of an existing variable in place, else appends it.
  void Set(std::string_view name, std::string_view value);
  void Unset(std::string_view name);
  void SetProgramPath(std::string path) { programPath_ = std::move(path); }

  std::optional<std::string> Get(std::string_view name) override;
  std::vector<std::pair<std::string, std::string>> All() override { return variables_; }
  std::string ProgramPath() override { return programPath_; }

 private:
  std::vector<std::pair<std::string, std::string>> variables_;
  std::string programPath_ = "/fake/QVLMGR.EXE";
};

}  // namespace platform
