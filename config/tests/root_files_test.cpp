// The names of a boot drive's root files and of a configuration's files, and whether a boot
// drive's prefix names a drive the drive map holds.
#include "config/root_files.h"

#include <gtest/gtest.h>

#include "platform/fake_file_system.h"

namespace qvl {
namespace {

TEST(RootFilesAt, JoinsThePrefixWithoutASeparator) {
  EXPECT_EQ(RootFilesAt("C:\\").autoexec, "C:\\AUTOEXEC.BAT");
  EXPECT_EQ(RootFilesAt("C:\\").configSys, "C:\\CONFIG.SYS");
  EXPECT_EQ(RootFilesAt("D:").autoexec, "D:AUTOEXEC.BAT");
  EXPECT_EQ(RootFilesAt("").configSys, "CONFIG.SYS");
}

TEST(BootDriveMapped, LooksTheDriveLetterUpInTheDriveMap) {
  platform::FakeFileSystem files;
  EXPECT_TRUE(BootDriveMapped(files, "C:\\"));
  EXPECT_TRUE(BootDriveMapped(files, "c:\\"));
  EXPECT_FALSE(BootDriveMapped(files, "D:\\"));
  EXPECT_TRUE(BootDriveMapped(files, "\\"));  // the current drive
  files.AddDrive('D');
  EXPECT_TRUE(BootDriveMapped(files, "D:\\"));
}

}  // namespace
}  // namespace qvl
