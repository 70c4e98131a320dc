/*
 * Starts host programs and waits for them, tests whether a path can be run, sleeps, and replaces
 * this process for a restart. A program's arguments and variables are laid out before fork, so the
 * child only restores its signals, changes directory and calls execve. A close-on-exec pipe tells
 * the parent whether execve worked, which keeps a failed start apart from a program's own exit
 * status. A restart reuses the same argument and variable building but calls execve without a
 * fork.
 */
#include "platform/host_machine.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/errno_to_dos.h"

namespace platform {

namespace {

constexpr const char* kShell = "/bin/sh";

// Strings kept alive for a NULL-terminated char* array, as exec wants them.
class ArgumentVector {
 public:
  void Add(std::string text) { texts_.push_back(std::move(text)); }
  // The pointers lead into texts_, so a later Add or the end of this object may leave them
  // dangling: take them once all strings are in.
  char* const* Pointers() {
    pointers_.clear();
    for (std::string& text : texts_) pointers_.push_back(text.data());
    pointers_.push_back(nullptr);
    return pointers_.data();
  }

 private:
  std::vector<std::string> texts_;
  std::vector<char*> pointers_;
};

// A variable named `without` is left out, so the caller can add its own value without the name
// appearing twice.
ArgumentVector EnvironmentOf(Environment& environment, std::string_view without = {}) {
  ArgumentVector variables;
  for (const auto& [name, value] : environment.All()) {
    if (!without.empty() && name == without) continue;
    variables.Add(name + "=" + value);
  }
  return variables;
}

// EAGAIN, which fork gives when a process limit is reached, is reported as a lack of memory; other
// values take the general mapping.
DosError DosErrorOfStart(int error) {
  return error == EAGAIN ? DosError::InsufficientMemory : DosErrorFromErrno(error);
}

// While a program runs in our terminal, Ctrl-C and Ctrl-\ are meant for it alone.
class TerminalSignalsIgnored {
 public:
  TerminalSignalsIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &savedInterrupt_);
    sigaction(SIGQUIT, &ignore, &savedQuit_);
  }
  ~TerminalSignalsIgnored() { Restore(); }
  TerminalSignalsIgnored(const TerminalSignalsIgnored&) = delete;
  TerminalSignalsIgnored& operator=(const TerminalSignalsIgnored&) = delete;

  // Also used in the child before exec (sigaction is safe there).
  void Restore() {
    sigaction(SIGINT, &savedInterrupt_, nullptr);
    sigaction(SIGQUIT, &savedQuit_, nullptr);
  }

 private:
  struct sigaction savedInterrupt_ {};
  struct sigaction savedQuit_ {};
};

// Only async-signal-safe calls between fork and exec; a failure is reported through `report`
// as the errno value.
[[noreturn]] void StartChild(const char* path, char* const* argv, char* const* envp,
                             const char* directory, int report, TerminalSignalsIgnored& signals) {
  // Ignored signals stay ignored across exec, so without this the program could not be interrupted
  // from the keyboard.
  signals.Restore();
  // A failed chdir skips execve and its errno goes through the same report.
  if (directory == nullptr || chdir(directory) == 0) execve(path, argv, envp);
  const int error = errno;
  ssize_t written;
  do {
    written = write(report, &error, sizeof error);
  } while (written < 0 && errno == EINTR);
  // _exit leaves the parent's copied stdio buffers unflushed and its exit handlers unrun.
  _exit(127);
}

// Follows the shell's convention: exit code 3 gives 3, death by SIGINT (2) gives 130.
int StatusOf(int waitStatus) {
  if (WIFEXITED(waitStatus)) return WEXITSTATUS(waitStatus);
  if (WIFSIGNALED(waitStatus)) return 128 + WTERMSIG(waitStatus);
  return 128;
}

}  // namespace

std::string_view RestartModeName(uint16_t resetFlag) {
  return resetFlag == kWarmResetFlag ? "warm" : "cold";
}

Result<int> HostMachine::RunProgram(const std::string& hostPath,
                                    const std::vector<std::string>& arguments,
                                    const std::string& workingDirectory) {
  ArgumentVector argv;
  argv.Add(hostPath);
  for (const std::string& argument : arguments) argv.Add(argument);
  ArgumentVector envp = EnvironmentOf(environment_);
  // Both arrays are built before fork because allocating memory in the child is not
  // async-signal-safe.
  char* const* argvPointers = argv.Pointers();
  char* const* envpPointers = envp.Pointers();
  const char* directory = workingDirectory.empty() ? nullptr : workingDirectory.c_str();

  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return DosErrorOfStart(errno);
  // Set before fork so that no keypress can end this process while the child starts; the
  // destructor restores the old handling on every return.
  TerminalSignalsIgnored signals;
  const pid_t child = fork();
  if (child < 0) {
    const int error = errno;
    close(report[0]);
    close(report[1]);
    return DosErrorOfStart(error);
  }
  if (child == 0) {
    close(report[0]);
    StartChild(hostPath.c_str(), argvPointers, envpPointers, directory, report[1], signals);
  }
  // While the parent held this write end open, the read below would never see the end of the pipe
  // after a successful exec.
  close(report[1]);

  // The report pipe closes without data when exec succeeded.
  int startError = 0;
  ssize_t got;
  do {
    got = read(report[0], &startError, sizeof startError);
  } while (got < 0 && errno == EINTR);
  close(report[0]);

  // The child is reaped even when its start failed, so no zombie remains; its status 127 is then
  // dropped in favour of the reported errno.
  int waitStatus = 0;
  pid_t waited;
  do {
    waited = waitpid(child, &waitStatus, 0);
  } while (waited < 0 && errno == EINTR);
  if (got == static_cast<ssize_t>(sizeof startError)) return DosErrorOfStart(startError);
  if (waited < 0) return DosErrorOfStart(errno);
  return StatusOf(waitStatus);
}

// Directories often carry execute permission too, hence the test for a regular file; stat follows
// links, so a link to a program counts.
bool HostMachine::CanRun(const std::string& hostPath) {
  struct stat info {};
  return !hostPath.empty() && stat(hostPath.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         access(hostPath.c_str(), X_OK) == 0;
}

void HostMachine::Wait(std::chrono::milliseconds duration) {
  std::this_thread::sleep_for(duration);
}

void HostMachine::Restart(uint16_t resetFlag) {
  // What the shut-down wrote must be on the disk before anything starts anew.
  sync();
  const std::optional<std::string> command = environment_.Get(kRestartCommandVariable);
  if (!command || command->empty()) {
    console_.Write(kRestartNeededLine);
    console_.Write("\n");
    std::exit(0);
  }
  ArgumentVector envp = EnvironmentOf(environment_, kRestartModeVariable);
  envp.Add(std::string(kRestartModeVariable) + "=" + std::string(RestartModeName(resetFlag)));
  ArgumentVector argv;
  argv.Add("sh");
  argv.Add("-c");
  argv.Add(*command);
  // execve discards unwritten stdio buffers along with the process image, so they are flushed
  // first.
  std::fflush(nullptr);
  execve(kShell, argv.Pointers(), envp.Pointers());

  // Reached only when execve failed; errno is taken before the console writes can change it.
  const DosError error = DosErrorOfStart(errno);
  console_.Write("The restart command in QVL_REBOOT could not be run: ");
  console_.Write(DosErrorText(error));
  console_.Write(".\n");
  console_.Write(kRestartNeededLine);
  console_.Write("\n");
  std::exit(1);
}

}  // namespace platform
