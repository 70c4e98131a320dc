// The real QVLMGR in a real terminal: the start-up screen, the commands on the bare desktop,
// viewing and printing, a small terminal, exit.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "tests/e2e/qvlmgr_session.h"

namespace e2e {
namespace {

using QvlmgrTest = QvlmgrSession;

TEST_F(QvlmgrTest, ShowsTheDesktopAndLeavesTheBannerOnExit) {
  auto session = Start();
  auto rows = Lines(session->Screen());
  // An ASSERT, because the checks below index rows up to 24.
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows[0].find("Quorvel 3.0a"), 23u) << rows[0];
  EXPECT_NE(rows[1].find("Configuration"), std::string::npos) << rows[1];
  EXPECT_NE(rows[1].find("Help"), std::string::npos) << rows[1];
  EXPECT_NE(rows[24].find("F1 Help"), std::string::npos) << rows[24];

  session->SendKeys({"M-x"});
  // The result is an optional exit code, so this fails both when the program is still running and
  // when it ends with a code other than 0.
  EXPECT_EQ(session->WaitForExit(), 0);
  // The screen is read after the program has ended, so these are the lines it leaves in the
  // terminal, not its desktop.
  std::string screen = session->Screen();
  EXPECT_NE(screen.find("Checking System Setup..."), std::string::npos) << screen;
  EXPECT_NE(screen.find("                        Quorvel 3.0a"), std::string::npos) << screen;
  // The program writes its configuration file even though no option was changed; a missing file
  // makes file_size throw, which also fails the test.
  EXPECT_EQ(std::filesystem::file_size(drive_.programDirectory() + "/QVLMGR.CFG"), 321u);
}

TEST_F(QvlmgrTest, ViewActiveShowsTheStandardConfiguration) {
  auto session = Start();
  session->SendKeys({"M-v"});
  ASSERT_TRUE(session->WaitForText("Current Boot Drive Configuration")) << session->Screen();
  EXPECT_TRUE(session->WaitForText("Active: Standard Configuration"));
  EXPECT_TRUE(session->WaitForText("Copied: Standard Configuration"));
  session->SendKeys({"Enter"});
  session->SendKeys({"M-x"});
  EXPECT_EQ(session->WaitForExit(), 0);
}

TEST_F(QvlmgrTest, SetupOptionsProtectTheRootFilesAtOnce) {
  auto session = Start();
  // The files must start out writable, or finding them protected later would prove nothing.
  ASSERT_TRUE(Writable("AUTOEXEC.BAT"));
  session->SendKeys({"F7"});
  ASSERT_TRUE(session->WaitForText("Change Setup Options")) << session->Screen();
  // Boot drive 1, boot drive 2, default dir, reboot options, then the root file attribute.
  session->SendKeys({"Tab", "Tab", "Tab", "Tab", "Down", "Enter"});
  ASSERT_TRUE(session->WaitForText("Alt-X Exit"));
  // Checked while the program is still running, so the protection must come from confirming the
  // dialog and not from exit.
  EXPECT_FALSE(Writable("AUTOEXEC.BAT"));
  EXPECT_FALSE(Writable("CONFIG.SYS"));
  EXPECT_TRUE(std::filesystem::exists(drive_.programDirectory() + "/QVLMGR.STP"));

  session->SendKeys({"M-x"});
  EXPECT_EQ(session->WaitForExit(), 0);
  // Exit must not lift the protection again.
  EXPECT_FALSE(Writable("AUTOEXEC.BAT"));
}

TEST_F(QvlmgrTest, ViewsTheRootAutoexecInAWindow) {
  auto session = Start();
  session->SendKeys({"M-a"});
  ASSERT_TRUE(session->WaitForText("File Output Options")) << session->Screen();
  // Enter takes the preselected output, the viewer window; the print tests press Down first to
  // choose the printer.
  session->SendKeys({"Enter"});
  ASSERT_TRUE(session->WaitForText("Viewing C:\\AUTOEXEC.BAT")) << session->Screen();
  EXPECT_TRUE(session->WaitForText("PATH C:\\DOS;C:\\QVLMGR"));
  session->SendKeys({"M-F3"});
  EXPECT_TRUE(session->WaitForGone("Viewing C:\\AUTOEXEC.BAT")) << session->Screen();
  session->SendKeys({"M-x"});
  EXPECT_EQ(session->WaitForExit(), 0);
}

TEST_F(QvlmgrTest, PrintsTheRootConfigSysToTheFileNamedByQvlLpt1) {
  // The root is the C directory inside the temporary one, so this path lies beside drive C: and is
  // removed along with it.
  std::string printer = drive_.root() + "/../LPT1.TXT";
  auto session = Start({{"QVL_LPT1", printer}});
  session->SendKeys({"M-c"});
  ASSERT_TRUE(session->WaitForText("File Output Options")) << session->Screen();
  session->SendKeys({"Down", "Enter"});
  ASSERT_TRUE(session->WaitForText("Printing File.")) << session->Screen();
  session->SendKeys({"Enter"});
  ASSERT_TRUE(session->WaitForGone("Printing File.")) << session->Screen();
  session->SendKeys({"M-x"});
  EXPECT_EQ(session->WaitForExit(), 0);

  // The output is read after the program has exited, when nothing more can be added to it.
  std::ifstream in(printer, std::ios::binary);
  std::string printed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(printed.rfind(" \r\n C:\\CONFIG.SYS", 0), 0u) << printed;
  // The page header carries a fixed 1993 date, so it must come from the program's virtual clock
  // and not from the host.
  EXPECT_NE(printed.find("Page  1\r\n Date: 09/14/93\r\n"), std::string::npos) << printed;
  EXPECT_NE(printed.find("FILES=40\r\n"), std::string::npos) << printed;
  // The last three bytes are a form feed, CR and LF, so the final page is ejected.
  EXPECT_EQ(printed.substr(printed.size() - 3), "\f\r\n");
}

// The print command waits for the test to open a pipe: meanwhile the desktop works, and the
// command's failure is shown once it ends, without a key pressed.
TEST_F(QvlmgrTest, APrintCommandDoesNotHoldTheDesktopAndItsFailureIsShownWhenItEnds) {
  const std::string gate = drive_.root() + "/../GATE";
  // Opening a pipe for reading blocks until a writer opens it, which lets the test decide when the
  // print command goes on.
  ASSERT_EQ(mkfifo(gate.c_str(), 0600), 0);
  // The leading bar makes the value a shell command. Its cat first takes in all the printed text,
  // then the read waits at the pipe, and at last the command writes an error and ends with 1.
  auto session = Start({{"QVL_LPT1", "|cat > /dev/null; read x < '" + gate +
                                         "'; echo 'lp: no such printer' >&2; exit 1"}});
  session->SendKeys({"M-c"});
  ASSERT_TRUE(session->WaitForText("File Output Options")) << session->Screen();
  session->SendKeys({"Down", "Enter"});
  ASSERT_TRUE(session->WaitForText("Printing File.")) << session->Screen();
  session->SendKeys({"Enter"});
  ASSERT_TRUE(session->WaitForGone("Printing File.")) << session->Screen();

  // Opening and closing another dialog while the command still waits shows that the desktop takes
  // keys.
  session->SendKeys({"M-a"});
  EXPECT_TRUE(session->WaitForText("File Output Options")) << session->Screen();
  session->SendKeys({"Escape"});
  EXPECT_TRUE(session->WaitForGone("File Output Options")) << session->Screen();

  int opened = -1;
  // A non-blocking open for writing fails until the pipe has a reader, so it is retried until the
  // command has reached its read. Closing it then gives that read an end of file, and the command
  // runs on to its error.
  EXPECT_TRUE(WaitUntil([&] { return (opened = open(gate.c_str(), O_WRONLY | O_NONBLOCK)) >= 0; }));
  if (opened >= 0) close(opened);
  // No key has been sent since the pipe was opened, so the message must appear by itself, with the
  // command's error output in it.
  EXPECT_TRUE(session->WaitForText("lp: no such printer")) << session->Screen();
  EXPECT_TRUE(session->WaitForText("Printing of C:\\CONFIG.SYS failed.")) << session->Screen();
  session->SendKeys({"Enter"});
  EXPECT_TRUE(session->WaitForGone("lp: no such printer")) << session->Screen();
  session->SendKeys({"M-x"});
  EXPECT_EQ(session->WaitForExit(), 0);
}

TEST_F(QvlmgrTest, SurvivesASmallTerminalAndRedrawsWhenResizedBack) {
  auto session = Start();
  session->Resize(50, 12);
  // The pause gives the program time to draw at 50 by 12; without it the two size changes could be
  // seen as one, and the small size never tried.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  session->Resize(80, 25);
  ASSERT_TRUE(session->WaitForText("Alt-X Exit")) << session->Screen();
  // Column 23 is the title's place on an 80-column screen, so the layout must have been worked out
  // afresh for the restored size.
  EXPECT_EQ(Lines(session->Screen())[0].find("Quorvel 3.0a"), 23u);
  session->SendKeys({"M-x"});
  EXPECT_EQ(session->WaitForExit(), 0);
}

}  // namespace
}  // namespace e2e
