#include "platform/fake_signals.h"

namespace platform {

std::optional<SignalRequest> FakeSignals::Take() {
  if (noted_.empty()) return std::nullopt;
  const SignalRequest request = *noted_.begin();
  noted_.erase(noted_.begin());
  return request;
}

void FakeSignals::StopProcess() {
  ++processStops;
  if (whileStopped) whileStopped();
  // As on the host: the continue that ends the stop is no request.
  noted_.erase(SignalRequest::Continue);
}

}  // namespace platform
