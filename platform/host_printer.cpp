/*
 * Sends each print job to a file, a device or the standard input of a spawned command, and turns
 * system errors into DOS errors with a readable reason. BeginJob chooses the target anew and
 * leaves a non-blocking descriptor in output_, Write pushes bytes through it, and EndJob closes
 * it, which a command sees as the end of its input. The job's command waits in job_ and moves to
 * commands_ when the job ends. TakeLateFailures later looks at those commands without blocking and
 * drops the ones that have exited.
 */
#include "platform/host_printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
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
// How often a pipe is looked at for a reader while the printer waits for one: a reader's
// arrival cannot be waited for without opening the pipe, and opening would block.
constexpr std::chrono::milliseconds kReaderLookInterval{100};
// The signals a command gets back at their defaults, whatever the program does with them.
constexpr int kDefaultSignals[] = {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGTSTP, SIGCHLD};

using Clock = std::chrono::steady_clock;

// Rounds up, so 0.4 ms left becomes 1 and not 0, with which poll would return at once and the
// caller would spin. A negative count is raised to 0 because poll takes a negative time as no
// limit.
int PollMilliseconds(Clock::duration left) {
  const auto count = std::chrono::ceil<std::chrono::milliseconds>(left).count();
  return static_cast<int>(std::clamp<decltype(count)>(count, 0, INT_MAX));
}

bool IsPipe(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
}

// The first line the command wrote to its messages, or nothing.
std::string FirstMessageLine(int messages) {
  if (messages < 0) return {};
  char text[kMessageLength];
  // The command writes through the same open file, so the shared file position stands after its
  // output; pread at offset 0 reads from the start regardless.
  const ssize_t count = pread(messages, text, sizeof text, 0);
  if (count <= 0) return {};
  std::string message(text, static_cast<size_t>(count));
  return message.substr(0, message.find('\n'));
}

bool IsExecutableFile(const std::string& path) {
  struct stat info {};
  // Directories usually pass the X_OK check too, so the test for a regular file is what keeps them
  // out.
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
    // A SIGPIPE that was pending before this block is not ours; remembering it keeps the
    // destructor from swallowing it.
    wasPending_ = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipeSignal_, &oldMask_);
  }
  ~PipeSignalBlock() {
    if (brokePipe_ && !wasPending_) {
      // A zero time-out takes the signal if it is there and never waits for one.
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
    // A lone "|" gives a ShellCommand with an empty value, which BeginJob refuses.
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
  // The <= lets a trailing empty entry count: in "/bin:" the second entry starts at 5, the size of
  // the list, and is looked up as ".". After the last entry start is size + 1 and the loop ends.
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

HostPrinter::HostPrinter(Environment& environment, std::chrono::milliseconds timeout)
    : environment_(environment), timeout_(timeout) {}

HostPrinter::~HostPrinter() {
  // Ending the job first moves its command to commands_, so the loop below closes that command's
  // message file as well.
  EndJob();
  for (const Command& command : commands_) {
    if (command.messages >= 0) close(command.messages);
  }
}

DosError HostPrinter::BeginJob(std::string_view name) {
  // A job still open is ended before the reason is cleared, so a failure in closing it is not
  // taken for one of the new job.
  if (output_ >= 0) EndJob();
  reason_.clear();
  jobName_ = name;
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
      // The spooler is started directly by its full path, without a shell; messages call it by the
      // short name.
      return StartCommand({target.value}, kSpoolerName);
    case PrinterTarget::Kind::None:
      break;
  }
  return Fail(DosError::FileNotFound,
              "No printer is set up: QVL_LPT1 is not set and there is no lp command.");
}

DosError HostPrinter::OpenPath(const std::string& path) {
  // Set once outside the loop, so all retries together share one time-out.
  const Clock::time_point deadline = Clock::now() + timeout_;
  for (;;) {
    const int fd =
        open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    if (fd >= 0) {
      output_ = fd;
      return DosError::None;
    }
    const int error = errno;
    if (error == EINTR) continue;
    // A pipe nobody reads yet is a printer that is not ready.
    if (error == ENXIO && IsPipe(path)) {
      const Clock::duration left = deadline - Clock::now();
      if (left <= Clock::duration::zero()) {
        return Fail(DosError::WriteFault, std::string(kPrinterNotReady));
      }
      // With no descriptors poll is a plain sleep, here the look interval or the time left,
      // whichever is shorter.
      poll(nullptr, 0, PollMilliseconds(std::min<Clock::duration>(left, kReaderLookInterval)));
      continue;
    }
    return Fail(DosErrorFromErrno(error),
                "The printer output " + path + " cannot be opened: " + ErrnoText(error) + ".");
  }
}

DosError HostPrinter::StartCommand(const std::vector<std::string>& arguments,
                                   std::string_view what) {
  int pipeEnds[2];
  // Close-on-exec keeps the write end out of the command. If it held a copy, it would never see
  // the end of its input.
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
    const int error = errno;
    return Fail(DosErrorFromErrno(error), "No pipe to the printer: " + ErrnoText(error) + ".");
  }
  // Only the program's end is written without blocking; the command reads as usual.
  fcntl(pipeEnds[1], F_SETFL, O_NONBLOCK);
  // The command's messages go to a file in memory: never onto the screen, and never into a
  // pipe that could fill up while the job is still being written.
  const int messages = memfd_create("qvl-printer", MFD_CLOEXEC);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The copies made by dup2 in the child do not carry close-on-exec, so they survive into the
  // command.
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], STDIN_FILENO);
  if (messages >= 0) {
    posix_spawn_file_actions_adddup2(&actions, messages, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, messages, STDERR_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  }
  // A process group of its own, so that a command that is stuck can be stopped with all it
  // started; no signal blocked or ignored because the program has it so.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  // Group 0 means a new group numbered like the child's pid; AbandonJob relies on this when it
  // signals -pid.
  posix_spawnattr_setpgroup(&attributes, 0);
  sigset_t signals;
  sigemptyset(&signals);
  // The attributes keep their own copy of the set, so the emptied set can be filled again for the
  // default signals below.
  posix_spawnattr_setsigmask(&attributes, &signals);
  for (int signal : kDefaultSignals) sigaddset(&signals, signal);
  posix_spawnattr_setsigdefault(&attributes, &signals);

  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  // posix_spawn does not search PATH, so argv[0] must already be a path. It returns the error
  // number itself instead of setting errno.
  const int spawned = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  // The command must hold the only read end; with a copy open here, a write after its exit would
  // not fail with EPIPE.
  close(pipeEnds[0]);
  if (spawned != 0) {
    close(pipeEnds[1]);
    if (messages >= 0) close(messages);
    return Fail(DosError::FileNotFound, "The printer command " + std::string(what) +
                                            " cannot be started: " + ErrnoText(spawned) + ".");
  }
  output_ = pipeEnds[1];
  job_ = Command{pid, jobName_, std::string(what), messages, false};
  return DosError::None;
}

bool HostPrinter::WaitUntilWritable() {
  // Each call starts a new deadline, so the time-out measures one stall and not the length of the
  // whole job.
  const Clock::time_point deadline = Clock::now() + timeout_;
  for (;;) {
    const Clock::duration left = deadline - Clock::now();
    if (left <= Clock::duration::zero()) return false;
    pollfd output{output_, POLLOUT, 0};
    const int ready = poll(&output, 1, PollMilliseconds(left));
    if (ready == 0) return false;
    // Writable, or an error that the next write reports.
    if (ready > 0 || errno != EINTR) return true;
  }
}

DosError HostPrinter::Write(std::span<const uint8_t> bytes) {
  if (output_ < 0) return Fail(DosError::InvalidHandle, "No print job is open.");
  PipeSignalBlock block;
  size_t written = 0;
  while (written < bytes.size()) {
    // A write may take only part: if 4096 of 5000 bytes go out, the next round offers the
    // remaining 904 from offset 4096.
    const ssize_t count = write(output_, bytes.data() + written, bytes.size() - written);
    if (count > 0) {
      written += static_cast<size_t>(count);
      continue;
    }
    if (count < 0 && errno == EINTR) continue;
    if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (WaitUntilWritable()) continue;
      // Afterwards output_ is -1, so a later EndJob has nothing to do and a further Write fails
      // with InvalidHandle.
      AbandonJob();
      return Fail(DosError::WriteFault, std::string(kPrinterNotReady));
    }
    const int error = count < 0 ? errno : EIO;
    // The caller hears of the failure now, so TakeLateFailures must not tell it again. The output
    // stays open until EndJob.
    job_.reported = true;
    if (error == EPIPE) {
      block.PipeBroken();
      // Without a command the broken pipe is a named pipe whose reader left, and the general
      // message below serves.
      if (job_.pid >= 0) {
        return Fail(DosError::WriteFault,
                    "The printer command " + job_.name + " stopped taking the output.");
      }
    }
    return Fail(DosError::WriteFault, "The printer stopped: " + ErrnoText(error) + ".");
  }
  return DosError::None;
}

void HostPrinter::AbandonJob() {
  close(output_);
  output_ = -1;
  if (job_.pid < 0) return;
  // The negative pid signals the whole process group, reaching what the command started unless it
  // moved to another group.
  kill(-job_.pid, SIGTERM);
  job_.reported = true;
  commands_.push_back(std::move(job_));
  // Moving leaves the old pid and descriptor numbers in job_, so it is reset lest the next job
  // seem to own this command.
  job_ = Command{};
}

DosError HostPrinter::EndJob() {
  if (output_ < 0) return DosError::None;
  DosError result = DosError::None;
  // Some write errors show up only at close. EINTR is not counted, since Linux has released the
  // descriptor by then.
  if (close(output_) != 0 && errno != EINTR) {
    result = Fail(DosError::WriteFault,
                  "The printer did not take the end of the output: " + ErrnoText(errno) + ".");
    job_.reported = true;
  }
  output_ = -1;
  // The command prints on its own time; its exit is looked at later.
  if (job_.pid >= 0) commands_.push_back(std::move(job_));
  job_ = Command{};
  return result;
}

bool HostPrinter::Collect(Command& command, std::string& failure) {
  int status = 0;
  pid_t done = -1;
  do {
    done = waitpid(command.pid, &status, WNOHANG);
  } while (done < 0 && errno == EINTR);
  if (done == 0) return false;
  // When waitpid fails there is no status to judge by, so the command counts as finished without a
  // failure.
  const bool succeeded = done < 0 || (WIFEXITED(status) && WEXITSTATUS(status) == 0);
  if (!succeeded) {
    failure = "The printer command " + command.name + " failed";
    if (WIFEXITED(status)) {
      failure += " (exit status " + std::to_string(WEXITSTATUS(status)) + ")";
    } else if (WIFSIGNALED(status)) {
      failure += " (ended by signal " + std::to_string(WTERMSIG(status)) + ")";
    }
    const std::string message = FirstMessageLine(command.messages);
    // A silent command that exits with 1 gives "The printer command lp failed (exit status 1).".
    failure += message.empty() ? "." : ": " + message;
  }
  if (command.messages >= 0) close(command.messages);
  command.messages = -1;
  return true;
}

std::vector<PrintJobFailure> HostPrinter::TakeLateFailures() {
  std::vector<PrintJobFailure> failures;
  for (auto command = commands_.begin(); command != commands_.end();) {
    std::string failure;
    if (!Collect(*command, failure)) {
      ++command;
      continue;
    }
    if (!failure.empty() && !command->reported) {
      failures.push_back(PrintJobFailure{command->jobName, failure});
    }
    // erase returns the next element, so only the branch for a running command advances the
    // iterator. Commands already reported are dropped here without a second report.
    command = commands_.erase(command);
  }
  return failures;
}

// Keeps the text for FailureReason and hands the error back, so callers can record and return in
// one step.
DosError HostPrinter::Fail(DosError error, std::string reason) {
  reason_ = std::move(reason);
  return error;
}

}  // namespace platform
