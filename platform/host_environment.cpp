/*
 * Reads variables through the C library and the program's path through the proc file system. Each
 * call asks afresh and returns copies, so later changes to the environment do not affect earlier
 * results.
 */
#include "platform/host_environment.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>

extern char** environ;

namespace platform {

std::optional<std::string> HostEnvironment::Get(std::string_view name) {
  // getenv needs a terminating NUL, which a string_view does not promise.
  const char* value = std::getenv(std::string(name).c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

std::vector<std::pair<std::string, std::string>> HostEnvironment::All() {
  std::vector<std::pair<std::string, std::string>> variables;
  // environ itself can be null, for instance after clearenv.
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    std::string_view text(*entry);
    // Only the first equals sign splits: "A=b=c" gives "A" and "b=c".
    size_t equals = text.find('=');
    if (equals == std::string_view::npos) {
      variables.emplace_back(std::string(text), std::string());
    } else {
      variables.emplace_back(std::string(text.substr(0, equals)),
                             std::string(text.substr(equals + 1)));
    }
  }
  return variables;
}

std::string HostEnvironment::ProgramPath() {
  char buffer[PATH_MAX];
  ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (length <= 0) return std::string();
  return std::string(buffer, static_cast<size_t>(length));
}

}  // namespace platform
