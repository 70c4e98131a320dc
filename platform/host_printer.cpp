#include "platform/host_printer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "platform/errno_to_dos.h"

extern char** environ;

namespace platform {

namespace {

constexpr std::string_view kPrinterVariable = "QVL_LPT1";
constexpr std::string_view kSpoolerName = "lp";
constexpr char kCommandMark = '|';
// The most of a command's own message that is shown.
constexpr size_t kMessageLength = 160;

bool IsExecutableFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::string ErrnoText(int error) {
  return std::strerror(error);
}

// Writing to a pipe whose reader has gone raises SIGPIPE, which would end the program. While
// the signal is blocked the write fails with EPIPE instead; the signal it left pending is
// taken back before the old mask returns.
class PipeSignalBlock {
 public:
  PipeSignalBlock() {
    sigemptyset(&pipeSignal_);
    sigaddset(&pipeSignal_, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    wasPending_ = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipeSignal_, &oldMask_);
  }
  ~PipeSignalBlock() {
    if (brokePipe_ && !wasPending_) {
      const timespec noWait{};
      while (sigtimedwait(&pipeSignal_, nullptr, &noWait) < 0 && errno == EINTR) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &oldMask_, nullptr);
  }
  PipeSignalBlock(const PipeSignalBlock&) = delete;
  PipeSignalBlock& operator=(const PipeSignalBlock&) = delete;

  void PipeBroken() { brokePipe_ = true; }

 private:
  sigset_t pipeSignal_{};
  sigset_t oldMask_{};
  bool wasPending_ = false;
  bool brokePipe_ = false;
};

}  // namespace

PrinterTarget PrinterTargetFromEnvironment(Environment& environment) {
  const std::string value = environment.Get(kPrinterVariable).value_or("");
  if (!value.empty() && value.front() == kCommandMark) {
    return {PrinterTarget::Kind::ShellCommand, value.substr(1)};
  }
  if (!value.empty()) return {PrinterTarget::Kind::Path, value};
  const std::string spooler = FindExecutable(kSpoolerName, environment.Get("PATH").value_or(""));
  if (spooler.empty()) return {};
  return {PrinterTarget::Kind::Spooler, spooler};
}

std::string FindExecutable(std::string_view name, std::string_view directories) {
  if (directories.empty()) return {};
  size_t start = 0;
  while (start <= directories.size()) {
    size_t end = directories.find(':', start);
    if (end == std::string_view::npos) end = directories.size();
    std::string directory(directories.substr(start, end - start));
    if (directory.empty()) directory = ".";
    std::string candidate = directory + "/" + std::string(name);
    if (IsExecutableFile(candidate)) return candidate;
    start = end + 1;
  }
  return {};
}

HostPrinter::HostPrinter(Environment& environment) : environment_(environment) {}

HostPrinter::~HostPrinter() {
  EndJob();
}

DosError HostPrinter::BeginJob() {
  if (output_ >= 0) EndJob();
  reason_.clear();
  const PrinterTarget target = PrinterTargetFromEnvironment(environment_);
  switch (target.kind) {
    case PrinterTarget::Kind::Path:
      return OpenPath(target.value);
    case PrinterTarget::Kind::ShellCommand:
      if (target.value.empty()) {
        return Fail(DosError::FileNotFound, "QVL_LPT1 names no command after \"|\".");
      }
      return StartCommand({"/bin/sh", "-c", target.value}, target.value);
    case PrinterTarget::Kind::Spooler:
      return StartCommand({target.value}, kSpoolerName);
    case PrinterTarget::Kind::None:
      break;
  }
  return Fail(DosError::FileNotFound,
              "No printer is set up: QVL_LPT1 is not set and there is no lp command.");
}

DosError HostPrinter::OpenPath(const std::string& path) {
  const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd < 0) {
    const int error = errno;
    return Fail(DosErrorFromErrno(error),
                "The printer output " + path + " cannot be opened: " + ErrnoText(error) + ".");
  }
  output_ = fd;
  return DosError::None;
}

DosError HostPrinter::StartCommand(const std::vector<std::string>& arguments,
                                   std::string_view what) {
  int pipeEnds[2];
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
    const int error = errno;
    return Fail(DosErrorFromErrno(error), "No pipe to the printer: " + ErrnoText(error) + ".");
  }
  // The command's messages go to a file in memory: never onto the screen, and never into a
  // pipe that could fill up while the job is still being written.
  const int messages = memfd_create("qvl-printer", MFD_CLOEXEC);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], STDIN_FILENO);
  if (messages >= 0) {
    posix_spawn_file_actions_adddup2(&actions, messages, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, messages, STDERR_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  }
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[0]);
  if (spawned != 0) {
    close(pipeEnds[1]);
    if (messages >= 0) close(messages);
    return Fail(DosError::FileNotFound, "The printer command " + std::string(what) +
                                            " cannot be started: " + ErrnoText(spawned) + ".");
  }
  output_ = pipeEnds[1];
  command_ = pid;
  commandOutput_ = messages;
  commandName_ = what;
  return DosError::None;
}

DosError HostPrinter::Write(std::span<const uint8_t> bytes) {
  if (output_ < 0) return Fail(DosError::InvalidHandle, "No print job is open.");
  PipeSignalBlock block;
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t count = write(output_, bytes.data() + written, bytes.size() - written);
    if (count > 0) {
      written += static_cast<size_t>(count);
      continue;
    }
    if (count < 0 && errno == EINTR) continue;
    const int error = count < 0 ? errno : EIO;
    if (error == EPIPE) {
      block.PipeBroken();
      return Fail(DosError::WriteFault,
                  "The printer command " + commandName_ + " stopped taking the output.");
    }
    return Fail(DosError::WriteFault, "The printer stopped: " + ErrnoText(error) + ".");
  }
  return DosError::None;
}

DosError HostPrinter::EndJob() {
  if (output_ < 0) return DosError::None;
  DosError result = DosError::None;
  if (close(output_) != 0 && errno != EINTR) {
    result = Fail(DosError::WriteFault,
                  "The printer did not take the end of the output: " + ErrnoText(errno) + ".");
  }
  output_ = -1;
  if (command_ < 0) return result;
  int status = 0;
  pid_t waited = -1;
  do {
    waited = waitpid(command_, &status, 0);
  } while (waited < 0 && errno == EINTR);
  command_ = -1;
  const bool succeeded = waited >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (!succeeded && result == DosError::None) {
    std::string reason = "The printer command " + commandName_ + " failed";
    if (waited >= 0 && WIFEXITED(status)) {
      reason += " (exit status " + std::to_string(WEXITSTATUS(status)) + ")";
    }
    const std::string message = CommandMessage();
    reason += message.empty() ? "." : ": " + message;
    result = Fail(DosError::WriteFault, reason);
  }
  if (commandOutput_ >= 0) close(commandOutput_);
  commandOutput_ = -1;
  return result;
}

std::string HostPrinter::CommandMessage() {
  if (commandOutput_ < 0) return {};
  char text[kMessageLength];
  const ssize_t count = pread(commandOutput_, text, sizeof text, 0);
  if (count <= 0) return {};
  std::string message(text, static_cast<size_t>(count));
  message = message.substr(0, message.find('\n'));
  return message;
}

DosError HostPrinter::Fail(DosError error, std::string reason) {
  reason_ = std::move(reason);
  return error;
}

}  // namespace platform
