// The printer the program prints on (LPT1 on a PC): output goes to it in jobs, one job per
// printed file, so that each file is printed as soon as its job ends.
//
// Nothing here holds the program for long. A printer that takes no data for its time-out
// ends the job with "Printer not ready.", as a DOS printer time-out does; a job that has been
// handed over is printed while the program goes on, and a failure found only afterwards is
// kept for TakeLateFailures.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_error.h"

namespace platform {

// The reason a printer gives when it took no data for its whole time-out.
inline constexpr std::string_view kPrinterNotReady = "Printer not ready.";

// A job handed over that failed afterwards: the name it was begun with and why it failed.
struct PrintJobFailure {
  std::string name;
  std::string reason;
};

class Printer {
 public:
  virtual ~Printer() = default;

  // Starts a job named `name` (the file printed). Fails when there is no printer to print on.
  virtual DosError BeginJob(std::string_view name) = 0;
  // Sends bytes as they are (the printer runs raw: no translation of any byte).
  virtual DosError Write(std::span<const uint8_t> bytes) = 0;
  // Ends the job and hands it over for printing; reports a printer that failed to take it.
  // Ends the job even when it reports a failure, so that the next job can begin.
  virtual DosError EndJob() = 0;
  // Why the last operation that failed did so, as a sentence for the user.
  virtual std::string FailureReason() const = 0;

  // The jobs handed over that have failed since, each given once.
  virtual std::vector<PrintJobFailure> TakeLateFailures() = 0;
  // True while a job handed over may still fail: its printing has not been seen to end, or
  // its failure has not been taken yet.
  virtual bool JobsPending() const = 0;
};

}  // namespace platform
