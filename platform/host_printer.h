// The printer of a real run, chosen by the QVL_LPT1 variable at the start of every job:
//   "|command"   each job is piped to the command, run by /bin/sh -c (the user's own
//                command line, for example "|lp -d office");
//   a path       each job is appended to that host file or device (for example /dev/usb/lp0);
//   unset/empty  each job is piped to the print spooler `lp` when PATH leads to it; without
//                it there is no printer and BeginJob fails.
// A pipe is opened and closed per job, so the spooler prints a file as soon as its job ends.
// What a command writes to its standard output and error is kept away from the screen; the
// first line of it explains a command that fails.
//
// Nothing waits for long. A path is opened without blocking (a pipe with no reader is waited
// for up to the time-out) and written without blocking; a command's pipe is written the same
// way. A printer or command that takes no data for the whole time-out ends the job with
// "Printer not ready."; such a command is stopped, with everything it started. A command is
// not waited for when its job ends: its exit is looked at by TakeLateFailures, which reports
// a command that failed.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "platform/environment.h"
#include "platform/printer.h"

namespace platform {

// How long a printer may take no data before the job ends.
inline constexpr std::chrono::milliseconds kPrinterTimeout{10'000};

// Where QVL_LPT1 (or its absence) sends printer output.
struct PrinterTarget {
  enum class Kind { None, Path, ShellCommand, Spooler };
  Kind kind = Kind::None;
  // The path, the shell command line, or the spooler's full path.
  std::string value;
};

PrinterTarget PrinterTargetFromEnvironment(Environment& environment);

// The full path of the executable file `name` in the first directory of the colon-separated
// `directories` that holds one; empty when none does. Empty entries stand for ".".
std::string FindExecutable(std::string_view name, std::string_view directories);

class HostPrinter : public Printer {
 public:
  explicit HostPrinter(Environment& environment,
                       std::chrono::milliseconds timeout = kPrinterTimeout);
  // Ends an open job; commands still printing are left to finish on their own.
  ~HostPrinter() override;
  HostPrinter(const HostPrinter&) = delete;
  HostPrinter& operator=(const HostPrinter&) = delete;

  DosError BeginJob(std::string_view name) override;
  DosError Write(std::span<const uint8_t> bytes) override;
  DosError EndJob() override;
  std::string FailureReason() const override { return reason_; }
  std::vector<PrintJobFailure> TakeLateFailures() override;
  bool JobsPending() const override { return !commands_.empty(); }

 private:
  // A command a job was piped to, until its exit has been collected.
  struct Command {
    pid_t pid = -1;
    std::string jobName;
    std::string name;       // as the user knows it: the command line, or "lp"
    int messages = -1;      // the memory file holding what it wrote; -1 without one
    bool reported = false;  // its job's failure has been told already
  };

  DosError OpenPath(const std::string& path);
  DosError StartCommand(const std::vector<std::string>& arguments, std::string_view what);
  // Waits until the output takes more bytes; false after the whole time-out.
  bool WaitUntilWritable();
  // Ends the job after the time-out: closes the output and stops its command, which is stuck.
  void AbandonJob();
  // True once the command's exit has been collected; then `failure` holds the reason when it
  // failed.
  bool Collect(Command& command, std::string& failure);
  DosError Fail(DosError error, std::string reason);

  Environment& environment_;
  std::chrono::milliseconds timeout_;
  std::string jobName_;
  // The job's file or the pipe to its command; -1 between jobs.
  int output_ = -1;
  // The command of the open job, if it has one; then commands hand over to commands_.
  Command job_;
  std::vector<Command> commands_;
  std::string reason_;
};

}  // namespace platform
