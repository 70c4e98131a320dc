/*
 * Chooses one system name from up to three version probes. The DR-DOS answer outranks both DOS
 * version numbers, which are used only when it is absent.
 */
#include "sysinfo/operating_system.h"

#include <string_view>

#include "core/number_format.h"

namespace qvl {

namespace {

constexpr uint8_t kTrueVersionSupported = 0x06;

struct DrDosRow {
  uint16_t code;
  std::string_view version;
};
constexpr DrDosRow kDrDosVersions[] = {
    {0x1063, "3.41"},
    {0x1065, "5.00"},
    {0x1067, "6.00"},
};
constexpr std::string_view kUnknownDrDosVersion = "Uknown Version";

std::string_view DrDosVersionText(uint16_t code) {
  for (const DrDosRow& row : kDrDosVersions) {
    if (row.code == code) return row.version;
  }
  return kUnknownDrDosVersion;
}

}  // namespace

std::string DetectOperatingSystem(platform::MachineProbe& probe) {
  const platform::TrueDosVersion trueVersion = probe.GetTrueDosVersion();
  platform::DosVersion version{trueVersion.major, trueVersion.minor};
  // AL other than 06h means the true version call is not supported, so its numbers are replaced by
  // those of the ordinary call.
  if (trueVersion.al != kTrueVersionSupported) version = probe.GetDosVersion();

  if (std::optional<uint16_t> drDos = probe.DrDosVersion()) {
    return "DR-DOS " + std::string(DrDosVersionText(*drDos));
  }
  const std::string minor = TwoDigitByte(version.minor);
  // OS/2 reports ten times its major version: 20 and 10 become "OS/2 2.10".
  if (version.major >= 10) return "OS/2 " + std::to_string(version.major / 10) + "." + minor;
  if (version.major >= 1) return "DOS " + std::to_string(version.major) + "." + minor;
  // Only major version 0 gets here.
  return "DOS 1.x";
}

}  // namespace qvl
