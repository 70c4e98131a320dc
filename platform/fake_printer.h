// A printer for tests: keeps the bytes of every job, and can be made to have no printer at
// all or to fail once it has taken a given number of bytes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/printer.h"

namespace platform {

class FakePrinter : public Printer {
 public:
  struct Job {
    std::string bytes;
    bool ended = false;
  };

  DosError BeginJob() override;
  DosError Write(std::span<const uint8_t> bytes) override;
  DosError EndJob() override;
  std::string FailureReason() const override { return reason_; }

  // From now on BeginJob fails: there is no printer.
  void SetMissing();
  // From now on writes fail once `bytes` more bytes have been taken; the bytes up to that
  // point are kept.
  void FailAfter(size_t bytes);

  const std::vector<Job>& jobs() const { return jobs_; }
  bool JobOpen() const { return !jobs_.empty() && !jobs_.back().ended; }

  static constexpr const char* kMissingReason = "No printer is set up.";
  static constexpr const char* kFailedReason = "The printer is out of paper.";

 private:
  std::vector<Job> jobs_;
  bool missing_ = false;
  std::optional<size_t> bytesLeft_;
  std::string reason_;
};

}  // namespace platform
