// The real QVLMGR on its virtual clock: the title row's time and date follow Change Time and
// Change Date and keep running, while the host clock stays where it was; and the DOS shell:
// COMSPEC naming, through the drive map, a script that writes a marker file, the terminal
// handed over with the shell's lines, the screen back afterwards, also after the terminal
// was resized meanwhile.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "tests/e2e/qvlmgr_session.h"

namespace e2e {
namespace {

using ClockShellTest = QvlmgrSession;

std::string TitleClock(TmuxSession& session) {
  const std::vector<std::string> rows = Lines(session.Screen());
  return rows.empty() || rows[0].size() < 69 ? std::string() : rows[0].substr(69);
}

TEST_F(ClockShellTest, TheTitleRowFollowsTheVirtualClock) {
  const auto hostBefore = std::chrono::system_clock::now();
  auto session = Start();
  session->SendKeys({"M-t"});
  ASSERT_TRUE(session->WaitForText("Change System Time")) << session->Screen();
  session->SendKeys({"BSpace"});
  session->SendText("03:33:30");
  session->SendKeys({"Enter"});
  ASSERT_TRUE(session->WaitForGone("Change System Time")) << session->Screen();
  EXPECT_TRUE(session->WaitForText("03:33:3")) << session->Screen();
  // It runs on: within three seconds the seconds have moved.
  const std::string first = TitleClock(*session);
  EXPECT_TRUE(WaitUntil([&] { return TitleClock(*session) != first; }, std::chrono::seconds(3)))
      << session->Screen();
  EXPECT_EQ(TitleClock(*session).rfind("03:33:3", 0), 0u) << session->Screen();

  session->SendKeys({"M-d"});
  ASSERT_TRUE(session->WaitForText("Change System Date")) << session->Screen();
  session->SendKeys({"BSpace"});
  session->SendText("02/29/04");
  session->SendKeys({"Enter"});
  EXPECT_TRUE(session->WaitForText("  02/29/04 ")) << session->Screen();

  // Only the program's own clock moved.
  const auto drift = std::chrono::system_clock::now() - hostBefore;
  EXPECT_GE(drift, std::chrono::system_clock::duration::zero());
  EXPECT_LT(drift, std::chrono::minutes(1));
  session->SendKeys({"M-x"});
  EXPECT_EQ(session->WaitForExit(), 0);
}

class DosShellTest : public QvlmgrSession {
 protected:
  // C:\TOOLS\MARK.SH: writes where it runs and how many arguments it got to C:\MARKER.TXT,
  // then waits for a line before it ends.
  void SetUp() override {
    std::filesystem::create_directories(drive_.root() + "/TOOLS");
    const std::string script = drive_.root() + "/TOOLS/MARK.SH";
    std::ofstream(script) << "#!/bin/sh\n"
                             "pwd > \"$QVL_DRIVE_C/MARKER.TXT\"\n"
                             "echo \"$#\" >> \"$QVL_DRIVE_C/MARKER.TXT\"\n"
                             "read answer\n"
                             "exit 0\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  }
  std::string marker() { return drive_.root() + "/MARKER.TXT"; }
};

TEST_F(DosShellTest, RunsComspecInTheCurrentDirectoryAndBringsTheScreenBack) {
  auto session = Start({{"COMSPEC", "C:\\TOOLS\\MARK.SH"}});
  session->SendKeys({"M-l"});
  ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(marker()); })) << session->Screen();
  ASSERT_TRUE(session->WaitForText("Type EXIT to Return to QVL...")) << session->Screen();
  const std::string during = session->Screen();
  EXPECT_NE(during.find("Quorvel 3.0a - DOS Shell"), std::string::npos) << during;
  EXPECT_EQ(during.find("Alt-X Exit"), std::string::npos) << during;

  session->SendKeys({"Enter"});
  ASSERT_TRUE(session->WaitForText("Alt-X Exit")) << session->Screen();
  const std::vector<std::string> rows = Lines(session->Screen());
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows[0].find("Quorvel 3.0a"), 23u) << rows[0];
  EXPECT_NE(rows[1].find("Configuration"), std::string::npos) << rows[1];
  EXPECT_NE(rows[12].find("\u2591"), std::string::npos) << rows[12];

  std::ifstream in(marker());
  std::string directory;
  std::string arguments;
  std::getline(in, directory);
  std::getline(in, arguments);
  EXPECT_EQ(std::filesystem::canonical(directory),
            std::filesystem::canonical(drive_.programDirectory()));
  EXPECT_EQ(arguments, "0");
  session->SendKeys({"M-x"});
  EXPECT_EQ(session->WaitForExit(), 0);
}

TEST_F(DosShellTest, FollowsATerminalResizedWhileTheShellRan) {
  auto session = Start({{"COMSPEC", "C:\\TOOLS\\MARK.SH"}});
  session->SendKeys({"M-l"});
  ASSERT_TRUE(session->WaitForText("Type EXIT to Return to QVL...")) << session->Screen();
  session->Resize(100, 30);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  session->SendKeys({"Enter"});
  ASSERT_TRUE(session->WaitForText("Alt-X Exit")) << session->Screen();
  const std::vector<std::string> rows = Lines(session->Screen());
  ASSERT_EQ(rows.size(), 30u) << session->Screen();
  EXPECT_NE(rows[29].find("F1 Help"), std::string::npos) << session->Screen();
  session->SendKeys({"M-x"});
  EXPECT_EQ(session->WaitForExit(), 0);
}

}  // namespace
}  // namespace e2e
