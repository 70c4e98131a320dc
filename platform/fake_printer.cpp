#include "platform/fake_printer.h"

#include <algorithm>

namespace platform {

DosError FakePrinter::BeginJob() {
  if (missing_) {
    reason_ = kMissingReason;
    return DosError::FileNotFound;
  }
  if (JobOpen()) jobs_.back().ended = true;
  jobs_.push_back(Job{});
  return DosError::None;
}

DosError FakePrinter::Write(std::span<const uint8_t> bytes) {
  if (!JobOpen()) {
    reason_ = "No print job is open.";
    return DosError::InvalidHandle;
  }
  size_t taken = bytes.size();
  if (bytesLeft_) taken = std::min(taken, *bytesLeft_);
  jobs_.back().bytes.append(reinterpret_cast<const char*>(bytes.data()), taken);
  if (!bytesLeft_) return DosError::None;
  *bytesLeft_ -= taken;
  if (taken == bytes.size()) return DosError::None;
  reason_ = kFailedReason;
  return DosError::WriteFault;
}

DosError FakePrinter::EndJob() {
  if (JobOpen()) jobs_.back().ended = true;
  return DosError::None;
}

void FakePrinter::SetMissing() {
  missing_ = true;
}

void FakePrinter::FailAfter(size_t bytes) {
  bytesLeft_ = bytes;
}

}  // namespace platform
