// The operating system text from the DOS and DR-DOS version calls.
#include "sysinfo/operating_system.h"

#include <gtest/gtest.h>

#include "platform/fake_machine_probe.h"

namespace qvl::testing {
namespace {

TEST(OperatingSystem, VersionRows) {
  struct Row {
    std::optional<platform::DosVersion> trueVersion;
    platform::DosVersion version;
    std::optional<uint16_t> drDos;
    std::string_view expected;
  };
  // A DR-DOS code decides the text over both DOS versions. An unlisted code such as 0x1072 gives
  // the fallback, whose spelling is compared letter for letter.
  const Row rows[] = {
      {std::nullopt, {3, 30}, std::nullopt, "DOS 3.30"},
      {std::nullopt, {4, 0}, std::nullopt, "DOS 4.00"},
      {std::nullopt, {5, 0}, std::nullopt, "DOS 5.00"},
      {platform::DosVersion{6, 20}, {5, 0}, std::nullopt, "DOS 6.20"},
      {std::nullopt, {20, 11}, std::nullopt, "OS/2 2.11"},
      {std::nullopt, {20, 10}, std::nullopt, "OS/2 2.10"},
      {std::nullopt, {20, 0}, std::nullopt, "OS/2 2.00"},
      {std::nullopt, {10, 30}, std::nullopt, "OS/2 1.30"},
      {std::nullopt, {0, 0}, std::nullopt, "DOS 1.x"},
      {std::nullopt, {3, 31}, 0x1063, "DR-DOS 3.41"},
      {std::nullopt, {3, 31}, 0x1065, "DR-DOS 5.00"},
      {std::nullopt, {3, 31}, 0x1067, "DR-DOS 6.00"},
      {platform::DosVersion{6, 0}, {6, 0}, 0x1072, "DR-DOS Uknown Version"},
  };
  for (const Row& row : rows) {
    platform::FakeMachineProbe probe;
    probe.description().trueDosVersion = row.trueVersion;
    probe.description().dosVersion = row.version;
    probe.description().drDosVersion = row.drDos;
    EXPECT_EQ(DetectOperatingSystem(probe), row.expected);
  }
}

}  // namespace
}  // namespace qvl::testing
