// A printer for tests: keeps the bytes of every job, and can be made to have no printer at
// all, to fail once it has taken a given number of bytes, or to go on printing ended jobs
// until the test lets them finish (and fail late).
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
    std::string name;
    std::string bytes;
    bool ended = false;
  };

  DosError BeginJob(std::string_view name) override;
  DosError Write(std::span<const uint8_t> bytes) override;
  DosError EndJob() override;
  std::string FailureReason() const override { return reason_; }
  std::vector<PrintJobFailure> TakeLateFailures() override;
  bool JobsPending() const override;

  // From now on BeginJob fails: there is no printer.
  void SetMissing();
  // From now on writes fail once `bytes` more bytes have been taken; the bytes up to that
  // point are kept.
  void FailAfter(size_t bytes);
  // From now on an ended job goes on printing until FinishPrinting; with a `failure`, it
  // then fails for that reason.
  void PrintInBackground(std::optional<std::string> failure = std::nullopt);
  // Every job still printing ends.
  void FinishPrinting();

  const std::vector<Job>& jobs() const { return jobs_; }
  bool JobOpen() const { return !jobs_.empty() && !jobs_.back().ended; }

  static constexpr const char* kMissingReason = "No printer is set up.";
  static constexpr const char* kFailedReason = "The printer is out of paper.";

 private:
  std::vector<Job> jobs_;
  bool missing_ = false;
  std::optional<size_t> bytesLeft_;
  bool inBackground_ = false;
  std::optional<std::string> backgroundFailure_;
  std::vector<std::string> printing_;  // names of the ended jobs still printing
  std::vector<PrintJobFailure> lateFailures_;
  std::string reason_;
};

}  // namespace platform
