// The printer of a real run, chosen by the QVL_LPT1 variable at the start of every job:
//   "|command"   each job is piped to the command, run by /bin/sh -c (the user's own
//                command line, for example "|lp -d office");
//   a path       each job is appended to that host file or device (for example /dev/usb/lp0);
//   unset/empty  each job is piped to the print spooler `lp` when PATH leads to it; without
//                it there is no printer and BeginJob fails.
// A pipe is opened and closed per job, so the spooler prints a file as soon as its job ends.
// What a command writes to its standard output and error is kept away from the screen; the
// first line of it explains a command that fails.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/environment.h"
#include "platform/printer.h"

namespace platform {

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
  explicit HostPrinter(Environment& environment);
  ~HostPrinter() override;
  HostPrinter(const HostPrinter&) = delete;
  HostPrinter& operator=(const HostPrinter&) = delete;

  DosError BeginJob() override;
  DosError Write(std::span<const uint8_t> bytes) override;
  DosError EndJob() override;
  std::string FailureReason() const override { return reason_; }

 private:
  DosError OpenPath(const std::string& path);
  DosError StartCommand(const std::vector<std::string>& arguments, std::string_view what);
  DosError Fail(DosError error, std::string reason);
  // The first line the job's command wrote, or nothing.
  std::string CommandMessage();

  Environment& environment_;
  // The job's file or the pipe to its command; -1 between jobs.
  int output_ = -1;
  // The command a pipe feeds, and the memory file that takes its output; -1 without one.
  pid_t command_ = -1;
  int commandOutput_ = -1;
  std::string commandName_;
  std::string reason_;
};

}  // namespace platform
