/*
 * Loads the whole meminfo text afresh on each call and picks one figure out of it; a file that
 * cannot be opened and a text without a usable figure both end in the fallback.
 */
#include "platform/host_system_memory.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace platform {

std::optional<uint64_t> ParseMemAvailable(std::string_view meminfo) {
  constexpr std::string_view kKey = "MemAvailable:";
  size_t at = meminfo.find(kKey);
  // Only a key at the start of a line counts; a longer name that merely ends in it is passed over.
  while (at != std::string_view::npos && at != 0 && meminfo[at - 1] != '\n') {
    at = meminfo.find(kKey, at + 1);
  }
  if (at == std::string_view::npos) return std::nullopt;
  std::string_view rest = meminfo.substr(at + kKey.size());
  size_t digits = rest.find_first_not_of(' ');
  if (digits == std::string_view::npos) return std::nullopt;
  rest.remove_prefix(digits);
  uint64_t kilobytes = 0;
  auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), kilobytes);
  if (error != std::errc() || end == rest.data()) return std::nullopt;
  // The figure is in units of 1024 bytes: 2048 gives 2097152.
  return kilobytes * 1024;
}

uint64_t HostSystemMemory::AvailableBytes() {
  std::ifstream file(meminfoPath_);
  if (!file) return kFallbackBytes;
  std::ostringstream text;
  text << file.rdbuf();
  return ParseMemAvailable(text.str()).value_or(kFallbackBytes);
}

}  // namespace platform
