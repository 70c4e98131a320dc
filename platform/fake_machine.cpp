/*
 * Records each run before its callback and each restart after it, so an action reading runs()
 * finds its own run last, while one reading restarts() does not find its own yet.
 */
#include "platform/fake_machine.h"

namespace platform {

void FakeMachine::SetRunResult(const std::string& hostPath, Result<int> result) {
  results_.insert_or_assign(hostPath, std::move(result));
}

Result<int> FakeMachine::RunProgram(const std::string& hostPath,
                                    const std::vector<std::string>& arguments,
                                    const std::string& workingDirectory) {
  const ProgramRun run{hostPath, arguments, workingDirectory};
  runs_.push_back(run);
  if (onRun_) onRun_(run);
  // The lookup follows the callback, so a result set there already counts for this run.
  auto found = results_.find(hostPath);
  return found != results_.end() ? found->second : Result<int>(0);
}

void FakeMachine::Restart(uint16_t resetFlag) {
  if (onRestart_) onRestart_(resetFlag);
  restarts_.push_back(resetFlag);
}

}  // namespace platform
