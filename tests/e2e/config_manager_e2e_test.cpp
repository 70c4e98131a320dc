// The configuration manager in the real QVLMGR: adding a configuration, loading it, keeping
// a change made to the root files behind the program's back, and restarting into another
// configuration through QVL_REBOOT.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/e2e/qvlmgr_session.h"

namespace e2e {
namespace {

using ConfigManagerTest = QvlmgrSession;

TEST_F(ConfigManagerTest, AddsLoadsAndKeepsAChangeMadeBehindItsBack) {
  auto session = StartWithSelection({});
  ASSERT_TRUE(session->WaitForText("Generic Configuration")) << session->Screen();

  session->SendKeys({"M-n"});
  ASSERT_TRUE(session->WaitForText("Adding New Configuration")) << session->Screen();
  session->SendText("Work");
  session->SendKeys({"Tab"});
  session->SendText("work");
  session->SendKeys({"Enter"});
  ASSERT_TRUE(session->WaitForText("Work Files")) << session->Screen();
  session->SendKeys({"Enter"});
  ASSERT_TRUE(session->WaitForGone("Work Files")) << session->Screen();
  EXPECT_EQ(ReadFile("QVLMGR/WORK.A").rfind("REM  Work - AUTOEXEC.BAT\r\n@ECHO OFF\r\n", 0), 0u);

  // Load the new configuration (the last in the list).
  session->SendKeys({"End", "M-l"});
  EXPECT_TRUE(WaitUntil([&] { return ReadFile("AUTOEXEC.BAT") == ReadFile("QVLMGR/WORK.A"); }));
  EXPECT_EQ(ReadFile("CONFIG.SYS"), ReadFile("QVLMGR/WORK.C"));

  // Someone edits the root AUTOEXEC.BAT with another editor.
  {
    std::ofstream root(drive_.root() + "/AUTOEXEC.BAT", std::ios::app | std::ios::binary);
    root << "SET EDITED=YES\r\n";
  }
  std::filesystem::last_write_time(
      drive_.root() + "/AUTOEXEC.BAT",
      std::filesystem::last_write_time(drive_.root() + "/AUTOEXEC.BAT") + std::chrono::hours(1));

  // Loading the Standard Configuration finds the change and keeps it in Work.
  session->SendKeys({"Home", "M-l"});
  ASSERT_TRUE(session->WaitForText("The Root AUTOEXEC.BAT File Does Not Match"))
      << session->Screen();
  session->SendKeys({"Enter"});
  ASSERT_TRUE(session->WaitForGone("Configuration Error")) << session->Screen();
  std::string work = ReadFile("QVLMGR/WORK.A");
  EXPECT_EQ(work.rfind("REM  Work - AUTOEXEC.BAT\r\n", 0), 0u) << work;
  EXPECT_NE(work.find("SET EDITED=YES\r\n"), std::string::npos) << work;
  EXPECT_EQ(ReadFile("AUTOEXEC.BAT"), ReadFile("QVLMGR/DEFAULT.A"));

  session->SendKeys({"Escape"});
  ASSERT_TRUE(session->WaitForGone("Available Configurations")) << session->Screen();
  session->SendKeys({"M-x"});
  EXPECT_EQ(session->WaitForExit(), 0);
}

TEST_F(ConfigManagerTest, ExecuteRestartsIntoTheChosenConfiguration) {
  auto session = StartWithSelection(
      {{"QVLMGR_AGAIN", QVLMGR_PATH},
       {"QVL_REBOOT", "echo \"$QVL_REBOOT_MODE\" > ../REBOOTED.TXT; exec \"$QVLMGR_AGAIN\""}});
  ASSERT_TRUE(session->WaitForText("Generic Configuration")) << session->Screen();
  session->SendKeys({"Down", "x"});
  ASSERT_TRUE(session->WaitForText("Press Any Key To Reboot.", std::chrono::seconds(15)))
      << session->Screen();
  session->SendKeys({"Enter"});

  // The program has ended and started again on the new root files.
  ASSERT_TRUE(session->WaitForText("Available Configurations")) << session->Screen();
  EXPECT_EQ(ReadFile("REBOOTED.TXT"), "warm\n");
  EXPECT_EQ(ReadFile("AUTOEXEC.BAT"), ReadFile("QVLMGR/GENERIC.A"));
  session->SendKeys({"Escape", "M-v"});
  EXPECT_TRUE(session->WaitForText("Active: Generic Configuration")) << session->Screen();
  session->SendKeys({"Enter", "M-x"});
  EXPECT_EQ(session->WaitForExit(), 0);
}

}  // namespace
}  // namespace e2e
