/*
 * Sets up the host's service objects from environment variables and bundles them into one Services
 * value. The drive map, clock mode and disk images are read once, at construction, so later
 * changes to those variables have no effect here.
 */
#include "platform/host_services.h"

#include <filesystem>
#include <system_error>

#include "platform/host_disks.h"

namespace platform {

namespace {

std::string WorkingDirectory() {
  std::error_code error;
  std::filesystem::path path = std::filesystem::current_path(error);
  return error ? std::string("/") : path.string();
}

}  // namespace

std::map<char, std::string> DriveMapFromEnvironment(Environment& environment) {
  std::map<char, std::string> drives;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    std::optional<std::string> value = environment.Get(DriveVariableName(letter));
    if (!value || value->empty()) continue;
    std::error_code error;
    std::filesystem::path path = std::filesystem::absolute(*value, error);
    // A variable that does not lead to an existing directory leaves its drive out of the map.
    if (error || !std::filesystem::is_directory(path, error)) continue;
    // Tidies the path as text only: "/home/a/../b" becomes "/home/b" without following links.
    drives[letter] = path.lexically_normal().string();
  }
  return drives;
}

HostClock::Mode ClockModeFromEnvironment(Environment& environment) {
  // Only the exact value "virtual" selects the virtual clock; unset or anything else means the
  // system clock.
  return environment.Get("QVL_CLOCK") == "virtual" ? HostClock::Mode::Virtual
                                                   : HostClock::Mode::System;
}

HostMachinePaths MachinePathsFromEnvironment(Environment& environment) {
  HostMachinePaths paths;
  paths.diskImages = DiskImagesFromEnvironment(environment);
  return paths;
}

HostServices::HostServices()
    : files_(DriveMapFromEnvironment(environment_), WorkingDirectory()),
      clock_(ClockModeFromEnvironment(environment_)),
      machine_(environment_, console_),
      hostMachineProbe_(MachinePathsFromEnvironment(environment_)) {
  // The callback keeps this, so the object must stay at its address while the probe can call it.
  hostMachineProbe_.SetProcessSource(
      environment_, [this](const std::string& hostPath) -> std::optional<std::string> {
        Result<std::string> name = files_.DosNameOfHostPath(hostPath);
        if (!name) return std::nullopt;
        return *name;
      });
}

Services HostServices::services() {
  return Services{files_,  clock_,   environment_, console_,
                  memory_, machine_, printer_,     *machineProbe_};
}

}  // namespace platform
