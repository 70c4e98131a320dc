// The real INSTALL in a real terminal, as a user runs it: started in the distribution
// directory mapped as A:, on a fresh drive C: that holds only the machine's root files; then
// the QVLMGR it installed, started in its new directory, lists the two configurations.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/e2e/demo_drive.h"
#include "tests/e2e/tmux_session.h"

namespace e2e {
namespace {

std::string ReadHostFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(InstallE2eTest, InstallsOnAFreshDriveAndQvlmgrThenListsTheTwoConfigurations) {
  DemoDrive drive(DemoDrive::Kind::Empty);
  ASSERT_FALSE(std::filesystem::exists(drive.programDirectory()));
  const std::map<std::string, std::string> environment{
      {"QVL_DRIVE_A", QVL_DISK_DIR}, {"QVL_DRIVE_C", drive.root()}, {"QVL_CLOCK", "virtual"}};
  {
    TmuxSession install(INSTALL_PATH, QVL_DISK_DIR, environment);
    ASSERT_TRUE(install.WaitForText("Welcome to Quorvel")) << install.Screen();
    install.SendKeys({"Enter"});
    ASSERT_TRUE(install.WaitForText("Change Installation Options")) << install.Screen();
    EXPECT_TRUE(install.WaitForText("C:\\QVLMGR")) << install.Screen();
    install.SendKeys({"Enter"});
    ASSERT_TRUE(install.WaitForText("Installation Completed")) << install.Screen();
    install.SendKeys({"Enter"});
    EXPECT_EQ(install.WaitForExit(), 0);
    const std::string screen = install.Screen();
    // Under "Quorvel 3.0" (which tmux's note on the ended program may scroll away): where the
    // installation went, and how to go there.
    EXPECT_NE(screen.find("Quorvel is installed in C:\\QVLMGR, on this machine " +
                          drive.programDirectory() + "."),
              std::string::npos)
        << screen;
    EXPECT_NE(screen.find("To go there: cd " + drive.programDirectory()), std::string::npos)
        << screen;
  }
  // The root files are now the Standard Configuration's.
  EXPECT_EQ(ReadHostFile(drive.root() + "/AUTOEXEC.BAT"),
            ReadHostFile(drive.programDirectory() + "/DEFAULT.A"));
  EXPECT_EQ(
      ReadHostFile(drive.root() + "/AUTOEXEC.BAT")
          .rfind("REM Standard Configuration - AUTOEXEC.BAT\r\n@ECHO OFF\r\nPROMPT $P$G\r\n", 0),
      0u);

  // The program just installed, as the user starts it after "cd".
  const std::string program = drive.programDirectory() + "/QVLMGR";
  struct stat info {};
  ASSERT_EQ(stat(program.c_str(), &info), 0);
  EXPECT_NE(info.st_mode & S_IXUSR, 0u);
  TmuxSession qvlmgr(program, drive.programDirectory(),
                     {{"QVL_DRIVE_C", drive.root()}, {"QVL_CLOCK", "virtual"}});
  ASSERT_TRUE(qvlmgr.WaitForText("Available Configurations")) << qvlmgr.Screen();
  EXPECT_TRUE(qvlmgr.WaitForText("Standard Configuration")) << qvlmgr.Screen();
  EXPECT_TRUE(qvlmgr.WaitForText("Generic Configuration")) << qvlmgr.Screen();
  qvlmgr.SendKeys({"Escape"});
  ASSERT_TRUE(qvlmgr.WaitForGone("Available Configurations")) << qvlmgr.Screen();
  qvlmgr.SendKeys({"M-x"});
  EXPECT_EQ(qvlmgr.WaitForExit(), 0);
}

}  // namespace
}  // namespace e2e
