/*
 * Keeps print jobs in a list whose last entry stays open until it is marked ended; writes go to
 * that entry alone. With background printing on, EndJob also queues the job's name, and
 * FinishPrinting empties the queue, turning the names into late failures if a reason was set.
 * TakeLateFailures then hands those over once.
 */
#include "platform/fake_printer.h"

#include <algorithm>

namespace platform {

DosError FakePrinter::BeginJob(std::string_view name) {
  if (missing_) {
    reason_ = kMissingReason;
    return DosError::FileNotFound;
  }
  // A job still open is ended here without passing through EndJob, so it does not join the
  // background queue.
  if (JobOpen()) jobs_.back().ended = true;
  jobs_.push_back(Job{std::string(name), {}, false});
  return DosError::None;
}

DosError FakePrinter::Write(std::span<const uint8_t> bytes) {
  if (!JobOpen()) {
    reason_ = "No print job is open.";
    return DosError::InvalidHandle;
  }
  size_t taken = bytes.size();
  // With 10 bytes left and 16 offered, 10 are kept, the count drops to 0 and WriteFault is
  // returned.
  if (bytesLeft_) taken = std::min(taken, *bytesLeft_);
  jobs_.back().bytes.append(reinterpret_cast<const char*>(bytes.data()), taken);
  if (!bytesLeft_) return DosError::None;
  *bytesLeft_ -= taken;
  if (taken == bytes.size()) return DosError::None;
  reason_ = kFailedReason;
  return DosError::WriteFault;
}

DosError FakePrinter::EndJob() {
  if (!JobOpen()) return DosError::None;
  jobs_.back().ended = true;
  if (inBackground_) printing_.push_back(jobs_.back().name);
  return DosError::None;
}

std::vector<PrintJobFailure> FakePrinter::TakeLateFailures() {
  std::vector<PrintJobFailure> failures;
  failures.swap(lateFailures_);
  return failures;
}

bool FakePrinter::JobsPending() const {
  return !printing_.empty() || !lateFailures_.empty();
}

void FakePrinter::SetMissing() {
  missing_ = true;
}

void FakePrinter::FailAfter(size_t bytes) {
  bytesLeft_ = bytes;
}

void FakePrinter::PrintInBackground(std::optional<std::string> failure) {
  inBackground_ = true;
  backgroundFailure_ = std::move(failure);
}

void FakePrinter::FinishPrinting() {
  if (backgroundFailure_) {
    for (const std::string& name : printing_) {
      lateFailures_.push_back(PrintJobFailure{name, *backgroundFailure_});
    }
  }
  printing_.clear();
}

}  // namespace platform
