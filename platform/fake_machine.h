// A machine for tests: programs are not run but recorded, with a result the test chooses and
// an action the test can run in their place (to look at the screen while the program would
// run); only the paths the test names count as runnable; waits are recorded and return at
// once; a restart records its reset flag and returns.
#pragma once

#include <functional>
#include <map>
#include <set>

#include "platform/machine.h"

namespace platform {

class FakeMachine : public Machine {
 public:
  struct ProgramRun {
    std::string hostPath;
    std::vector<std::string> arguments;
    std::string workingDirectory;
  };

  // What a run of `hostPath` gives; exit status 0 for every path not set.
  void SetRunResult(const std::string& hostPath, Result<int> result);
  // Makes CanRun true for `hostPath`.
  void SetRunnable(const std::string& hostPath) { runnable_.insert(hostPath); }
  // Called during every run, before its result is given.
  void OnRun(std::function<void(const ProgramRun&)> action) { onRun_ = std::move(action); }
  // Called during every restart, before its flag is recorded.
  void OnRestart(std::function<void(uint16_t)> action) { onRestart_ = std::move(action); }

  const std::vector<ProgramRun>& runs() const { return runs_; }
  const std::vector<std::chrono::milliseconds>& waits() const { return waits_; }
  // The reset flag of every restart carried out, in order.
  const std::vector<uint16_t>& restarts() const { return restarts_; }

  Result<int> RunProgram(const std::string& hostPath, const std::vector<std::string>& arguments,
                         const std::string& workingDirectory) override;
  bool CanRun(const std::string& hostPath) override { return runnable_.contains(hostPath); }
  void Wait(std::chrono::milliseconds duration) override { waits_.push_back(duration); }
  void Restart(uint16_t resetFlag) override;

 private:
  std::map<std::string, Result<int>> results_;
  std::set<std::string> runnable_;
  std::function<void(const ProgramRun&)> onRun_;
  std::function<void(uint16_t)> onRestart_;
  std::vector<ProgramRun> runs_;
  std::vector<std::chrono::milliseconds> waits_;
  std::vector<uint16_t> restarts_;
};

}  // namespace platform
