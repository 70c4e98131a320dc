// The host's available memory, from /proc/meminfo.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/system_memory.h"

namespace platform {

// The MemAvailable figure of a /proc/meminfo text, in bytes.
std::optional<uint64_t> ParseMemAvailable(std::string_view meminfo);

class HostSystemMemory : public SystemMemory {
 public:
  // What is reported when the figure cannot be read: 64 MiB, room enough for the program.
  static constexpr uint64_t kFallbackBytes = 64ull * 1024 * 1024;

  explicit HostSystemMemory(std::string meminfoPath = "/proc/meminfo")
      : meminfoPath_(std::move(meminfoPath)) {}
  uint64_t AvailableBytes() override;

 private:
  std::string meminfoPath_;
};

}  // namespace platform
