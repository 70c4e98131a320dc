// Memory figures of the host, in bytes.
#pragma once

#include <cstdint>

namespace platform {

class SystemMemory {
 public:
  virtual ~SystemMemory() = default;
  // Memory the program may still use (the host's available memory).
  virtual uint64_t AvailableBytes() = 0;
};

}  // namespace platform
