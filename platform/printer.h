// The printer the program prints on (LPT1 on a PC): output goes to it in jobs, one job per
// printed file, so that each file is printed as soon as its job ends.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/dos_error.h"

namespace platform {

class Printer {
 public:
  virtual ~Printer() = default;

  // Starts a job. Fails when there is no printer to print on.
  virtual DosError BeginJob() = 0;
  // Sends bytes as they are (the printer runs raw: no translation of any byte).
  virtual DosError Write(std::span<const uint8_t> bytes) = 0;
  // Ends the job and hands it over for printing; reports a printer that failed to take it.
  // Ends the job even when it reports a failure, so that the next job can begin.
  virtual DosError EndJob() = 0;
  // Why the last operation that failed did so, as a sentence for the user.
  virtual std::string FailureReason() const = 0;
};

}  // namespace platform
