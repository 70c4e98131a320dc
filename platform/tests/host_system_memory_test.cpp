/*
 * Checks that the available memory is parsed from meminfo text into bytes, and that a fixed
 * fallback is given when the file is missing.
 */
#include "platform/host_system_memory.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/tests/temp_dir.h"

namespace platform::testing {
namespace {

TEST(ParseMemAvailable, ReadsTheFigureInBytes) {
  EXPECT_EQ(ParseMemAvailable("MemTotal:  2048 kB\nMemFree:  512 kB\nMemAvailable:    1024 kB\n"),
            1024u * 1024);
  EXPECT_EQ(ParseMemAvailable("MemTotal: 2048 kB\n"), std::nullopt);
  EXPECT_EQ(ParseMemAvailable("MemAvailable: none\n"), std::nullopt);
  // The name must match from its start, not merely appear within a longer one.
  EXPECT_EQ(ParseMemAvailable("XMemAvailable: 5 kB\n"), std::nullopt);
}

TEST(HostSystemMemory, FallsBackWhenTheFigureCannotBeRead) {
  TempDir temp;
  const std::string meminfo = temp.path() + "/meminfo";
  // The figure is in kB, so 300 becomes 307200 bytes.
  std::ofstream(meminfo) << "MemAvailable: 300 kB\n";
  EXPECT_EQ(HostSystemMemory(meminfo).AvailableBytes(), 300u * 1024);
  EXPECT_EQ(HostSystemMemory(temp.path() + "/missing").AvailableBytes(),
            HostSystemMemory::kFallbackBytes);
}

}  // namespace
}  // namespace platform::testing
