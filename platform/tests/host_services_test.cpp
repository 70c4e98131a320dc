/*
 * Checks how host settings are read from environment variables, namely the drive map and the clock
 * mode, and that the fakes used for such tests behave as expected. Fake environments supply the
 * variables, while the drive tests use real directories, since the map depends on what exists on
 * disk.
 */
#include "platform/host_services.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/fake_environment.h"
#include "platform/fake_services.h"
#include "platform/tests/temp_dir.h"

namespace platform::testing {
namespace {

namespace fsys = std::filesystem;

TEST(DriveMapFromEnvironment, TakesExistingDirectoriesOnly) {
  TempDir temp;
  const std::string c = temp.MakeSubdirectory("c");
  const std::string d = temp.MakeSubdirectory("d");
  std::ofstream(temp.path() + "/file") << "not a directory";
  FakeEnvironment environment;
  environment.Set("QVL_DRIVE_C", c);
  // A relative path is given here to show that the map makes it absolute.
  environment.Set("QVL_DRIVE_D", fsys::relative(d, fsys::current_path()).string());
  environment.Set("QVL_DRIVE_E", temp.path() + "/missing");
  environment.Set("QVL_DRIVE_F", temp.path() + "/file");
  environment.Set("QVL_DRIVE_G", "");
  // If the letter's case were ignored, this could replace the directory of drive C, and the
  // comparison for C below would fail.
  environment.Set("QVL_DRIVE_c", temp.path());  // names are case-sensitive

  const std::map<char, std::string> drives = DriveMapFromEnvironment(environment);
  ASSERT_EQ(drives.size(), 2u);
  EXPECT_EQ(fsys::path(drives.at('C')), fsys::path(c));
  EXPECT_TRUE(fsys::path(drives.at('D')).is_absolute());
  // Compares the directories themselves, because the resulting path may be spelled differently
  // from the original.
  EXPECT_TRUE(fsys::equivalent(drives.at('D'), d));
}

TEST(ClockModeFromEnvironment, VirtualOnlyWhenAskedFor) {
  FakeEnvironment environment;
  EXPECT_EQ(ClockModeFromEnvironment(environment), HostClock::Mode::System);
  environment.Set("QVL_CLOCK", "system");
  EXPECT_EQ(ClockModeFromEnvironment(environment), HostClock::Mode::System);
  environment.Set("QVL_CLOCK", "virtual");
  EXPECT_EQ(ClockModeFromEnvironment(environment), HostClock::Mode::Virtual);
}

TEST(FakeEnvironment, KeepsOrderAndReplacesInPlace) {
  FakeEnvironment environment;
  environment.Set("COMSPEC", "C:\\COMMAND.COM");
  environment.Set("PATH", "C:\\DOS");
  environment.Set("COMSPEC", "C:\\4DOS.COM");
  environment.Unset("PATH");
  EXPECT_EQ(environment.Get("COMSPEC"), "C:\\4DOS.COM");
  EXPECT_EQ(environment.Get("PATH"), std::nullopt);
  // Two names were set, one of them twice, and one was removed, so a single entry remains.
  EXPECT_EQ(environment.All().size(), 1u);
}

TEST(FakeServices, BundleHandsOutTheOwnedDoubles) {
  FakeServices fake;
  Services services = fake.services();
  EXPECT_EQ(&services.files, &fake.files);
  EXPECT_EQ(&services.clock, &fake.clock);
  EXPECT_EQ(&services.console, &fake.console);
  EXPECT_EQ(&services.machine, &fake.machine);
  // Set after the bundle was made, so the bundle must read the live double and not a figure taken
  // earlier.
  fake.memory.SetAvailableBytes(100 * 1024);
  EXPECT_EQ(services.memory.AvailableBytes(), 100u * 1024);
}

}  // namespace
}  // namespace platform::testing
