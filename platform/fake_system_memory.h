// Available memory for tests: a figure the test sets.
#pragma once

#include "platform/system_memory.h"

namespace platform {

class FakeSystemMemory : public SystemMemory {
 public:
  // Starts at 640 KiB.
  uint64_t AvailableBytes() override { return bytes_; }
  void SetAvailableBytes(uint64_t bytes) { bytes_ = bytes; }

 private:
  uint64_t bytes_ = 640 * 1024;
};

}  // namespace platform
