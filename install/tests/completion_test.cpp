// The installer's windows: the "Installation Completed" dialog with its texts and buttons,
// the read-me windows it opens (numbered, the installed README.DOC, a missing one told),
// Exit; the "File Installation In Progress" window as the copy goes on; the
// "Configuration Installation" window.
#include "install/completion.h"

#include <gtest/gtest.h>

#include <string>

#include "config/file_viewer.h"
#include "install/message_window.h"
#include "install/progress_window.h"
#include "install/screen_ui.h"
#include "install/tests/install_fixture.h"
#include "platform/fake_services.h"
#include "tv/testing/test_program.h"

namespace qvl {
namespace {

using CompletionTest = testing::InstallerRunTest;

// WhenIdle only queues its steps; Run then plays them in order. The last step has to end the
// program, as Enter does here, or Run would not come back.
TEST_F(CompletionTest, ShowsTheCompletionAndEndsOnExit) {
  TFileViewWindow::nextNumber = 1;
  AcceptEverything();
  WhenIdle(
      [this] {
        // Centred on the desktop: rows 4 to 20, columns 10 to 69; texts from column 13.
        EXPECT_NE(terminal.RawText(4).find("Installation Completed"), std::string::npos)
            << Screen();
        // The texts start three columns inside the dialog's left edge: 10 + 3 = 13. Comparing the
        // position, not just the presence, pins the layout.
        EXPECT_EQ(terminal.RawText(6).find("Installation and initial setup of Quorvel"), 13u)
            << Screen();
        EXPECT_EQ(terminal.RawText(16).find("To Exit to DOS, press the Alt-X keys or EXIT button."),
                  13u);
        // Only the ten columns from 20 are searched, so the label must stand on its own button and
        // not merely somewhere in the row.
        EXPECT_NE(terminal.RawText(18).substr(20, 10).find("Readme"), std::string::npos)
            << Screen();
        EXPECT_NE(terminal.RawText(18).substr(50, 10).find("Exit"), std::string::npos) << Screen();
      },
      {tv::kbEnter});
  EXPECT_EQ(Run(), 0);
  // A reverse search from position 0 can match only at the very start, so this means "begins
  // with": no bell or other text may come first.
  EXPECT_EQ(Output().rfind("Quorvel 3.0\n", 0), 0u) << Output();
}

TEST_F(CompletionTest, ReadmeOpensTheInstalledFileEachTimeInANewWindow) {
  // The counter is static and outlives a test, so the numbers expected below hold only when it
  // starts from 1 here.
  TFileViewWindow::nextNumber = 1;
  AcceptEverything();
  PutDisk({{"README.DOC", "The new version.\r\n"}});
  WhenIdle({tv::kbAltR});
  WhenIdle(
      [this] {
        EXPECT_TRUE(Shows("Viewing README.DOC")) << Screen();
        EXPECT_TRUE(Shows("The new version.")) << Screen();
      },
      {tv::kbAltF3});
  // The first viewer was closed by Alt-F3, so this one is made anew and takes the next number
  // instead of reusing the old one.
  WhenIdle({tv::kbAltR});
  WhenIdle(
      [this] {
        EXPECT_TRUE(Shows("Viewing README.DOC")) << Screen();
        // The frame shows the window's number at its top right.
        EXPECT_NE(terminal.RawText(2).find("2"), std::string::npos) << Screen();
        // Two windows were opened, 1 then 2, which leaves 3 for the next; closing the first gave
        // no number back.
        EXPECT_EQ(TFileViewWindow::nextNumber, 3);
      },
      {tv::kbAltX});
  EXPECT_EQ(Run(), 0);
}

TEST_F(CompletionTest, AMissingReadmeIsToldAndOpensNoWindow) {
  AcceptEverything();
  // The file exists only once the installation has copied it, so it is deleted inside an idle
  // step, just before Alt-R asks for it. The deletion is asserted because the viewer would open
  // normally if it failed.
  WhenIdle(
      [this] { ASSERT_EQ(files().Delete("C:\\QVLMGR\\README.DOC"), platform::DosError::None); },
      {tv::kbAltR});
  WhenIdle([this] { EXPECT_TRUE(Shows("Cannot open file README.DOC.")) << Screen(); },
           {tv::kbEnter});
  // Enter dismissed the message; the completion dialog must still be there beneath it, with no
  // empty viewer left behind.
  WhenIdle(
      [this] {
        EXPECT_FALSE(Shows("Viewing README.DOC")) << Screen();
        EXPECT_TRUE(Shows("Installation Completed")) << Screen();
      },
      {tv::kbAltX});
  EXPECT_EQ(Run(), 0);
}

TEST_F(CompletionTest, AltF3ClosesTheDialogAndBeginRunsAgain) {
  AcceptEverything();
  WhenIdle({tv::kbAltF3});
  // With the dialog gone, F1 starts the installation a second time.
  WhenIdle([this] { EXPECT_FALSE(Shows("Installation Completed")) << Screen(); }, {tv::kbF1});
  // The second run reads its inputs from the destination, the current directory now.
  WhenIdle({tv::kbEnter});
  WhenIdle([this] { EXPECT_TRUE(Shows("INSTALL.CFG Not Found.")) << Screen(); }, {tv::kbEnter});
  WhenIdle({tv::kbAltX});
  EXPECT_EQ(Run(), 0);
  // The bell came with the message.
  EXPECT_EQ(Output(),
            "\aQuorvel 3.0\n"
            "Quorvel is installed in C:\\QVLMGR, on this machine /C/QVLMGR.\n"
            "To go there: cd /C/QVLMGR\n");
}

// The windows shown while the installation works, on a program of their own.

class InstallWindowsTest : public tv::testing::ProgramTest {
 protected:
  // The tests read rows from the terminal, not from the views, so a change to a window has to be
  // painted before Row can see it.
  void Paint() { app->Repaint(true); }
  std::string Row(int y) const { return terminal->RawText(y); }
};

TEST_F(InstallWindowsTest, TheProgressWindowShowsTheFileWhereItGoesAndTheBytes) {
  ASSERT_TRUE(RegisterInstallTypes());
  auto files = std::make_unique<TInstallFileList>();
  // 20 MiB gives a byte count of eight digits, which fills the figure's whole field; with the 10
  // bytes of the second file the total is 20971530.
  files->Insert(std::make_unique<TInstallFileEntry>("QVLMGR", "QVLMGR", 20971520));
  files->Insert(std::make_unique<TInstallFileEntry>("README.DOC", "README.DOC", 10));
  const TInstallConfig config(2, 20971530, std::move(files));
  // The window is handed to the desktop as a plain pointer, and the test does not delete it.
  auto* window = new TInstallProgressWindow(config);
  tv::TProgram::deskTop->Insert(window);
  ASSERT_NE(window->bar(), nullptr);
  window->StartFile(1, "QVLMGR", "C:\\QVLMGR\\QVLMGR");
  window->BytesCopied(20971520);
  Paint();
  const int top = tv::TProgram::deskTop->origin.y + 6;
  EXPECT_NE(Row(top).find("File Installation In Progress"), std::string::npos) << Row(top);
  // The 56 columns add up as 16 for the label and name, 18 blanks, 14 for "Bytes Copied: " and 8
  // digits, so the figure starts at column 12 + 48 = 60.
  EXPECT_EQ(Row(top + 1).substr(12, 56),
            "Filename: QVLMGR" + std::string(18, ' ') + "Bytes Copied: " + "20971520");
  EXPECT_EQ(Row(top + 2).substr(12, 55), "Installing C:\\QVLMGR\\QVLMGR" + std::string(28, ' '));
  // All but 10 bytes were reported as copied, yet the bar still reads 0%: BytesCopied changes the
  // figure, and the bar moves when the next file is started.
  EXPECT_EQ(Row(top + 4).substr(14, 53),
            " Installing 20971530 bytes" + std::string(23, ' ') + "  0%");
  window->StartFile(2, "README.DOC", "C:\\QVLMGR\\README.DOC");
  Paint();
  EXPECT_EQ(Row(top + 1).substr(22, 10), "README.DOC");
  // The percentage takes the last 4 of the bar's 53 columns, from 14 + 49 = 63.
  EXPECT_EQ(Row(top + 4).substr(63, 4), "100%");
}

TEST_F(InstallWindowsTest, AVeryLongDestinationIsCutAtTheWindowsEdge) {
  ASSERT_TRUE(RegisterInstallTypes());
  const TInstallConfig config(1, 1, nullptr);
  auto* window = new TInstallProgressWindow(config);
  tv::TProgram::deskTop->Insert(window);
  // The path has 3 + 60 + 11 = 74 characters, 85 with "Installing " before it, so 30 of them have
  // no room in the 55 columns.
  const std::string target = "C:\\" + std::string(60, 'D') + "\\README.DOC";
  window->StartFile(1, "README.DOC", target);
  Paint();
  const int top = tv::TProgram::deskTop->origin.y + 6;
  EXPECT_EQ(Row(top + 2).substr(12, 55), ("Installing " + target).substr(0, 55));
}

TEST_F(InstallWindowsTest, TheScreenFollowsEveryFileAndTheBytesAtMostEvery40Ms) {
  ASSERT_TRUE(RegisterInstallTypes());
  platform::FakeServices fake;
  ScreenUi ui(fake.services());
  const TInstallConfig config(2, 200, nullptr);
  std::unique_ptr<CopyProgress> progress = ui.OpenCopyProgress(config);
  // Eight columns from 60, where the progress window puts its byte figure.
  const auto figure = [this] { return terminal->RawText(7).substr(60, 8); };
  progress->StartFile(1, "A", "C:\\QVLMGR\\A");
  const int shown = terminal->ShowCount();
  EXPECT_TRUE(terminal->Dump().find("File Installation In Progress") != std::string::npos);
  // The fake clock has not moved since StartFile painted, so this total must not cause another
  // show.
  progress->BytesCopied(100);
  EXPECT_EQ(terminal->ShowCount(), shown);
  // Exactly 40 ms is already enough for the next total to be painted.
  fake.clock.AdvanceTicks(std::chrono::milliseconds(40));
  progress->BytesCopied(150);
  EXPECT_EQ(figure(), "150     ");
  // No time has passed since the last paint, yet the new file is shown at once. The figure stays
  // at 150 because the total runs across files.
  progress->StartFile(2, "B", "C:\\QVLMGR\\B");
  EXPECT_EQ(figure(), "150     ");
  EXPECT_EQ(terminal->RawText(7).substr(22, 1), "B");
  // Destroying the progress object is what closes its window.
  progress.reset();
  EXPECT_EQ(terminal->Dump().find("File Installation In Progress"), std::string::npos);
}

TEST_F(InstallWindowsTest, TheMessageWindowShowsItsLineUntilItIsClosed) {
  tv::TWindow* window = OpenMessageWindow("Installing Root Configuration");
  ASSERT_NE(window, nullptr);
  // An exact comparison: the window can be closed, but not moved, resized or zoomed.
  EXPECT_EQ(window->flags, tv::wfClose);
  EXPECT_EQ(window->state & tv::sfShadow, 0);
  EXPECT_EQ(window->palette, tv::wpGrayWindow);
  Paint();
  // Centred on the desktop: 50 by 6.
  const tv::TPoint origin = window->origin;
  EXPECT_EQ(origin.x, (tv::TProgram::deskTop->size.x - 50) / 2);
  // The window's origin counts from the desktop, so the desktop's own row is added. The text is
  // two rows below the frame line that carries the title.
  const int textRow = tv::TProgram::deskTop->origin.y + origin.y + 2;
  EXPECT_NE(Row(textRow - 2).find("Configuration Installation"), std::string::npos);
  // The frame leaves 48 of the 50 columns and the text has 29, so (48 - 29) / 2 = 9 blanks come
  // before it and the odd one falls on its right.
  EXPECT_EQ(Row(textRow).find("Installing Root Configuration"),
            static_cast<size_t>(origin.x + 1 + (48 - 29) / 2));
  CloseMessageWindow(window);
  Paint();
  EXPECT_EQ(terminal->Dump().find("Configuration Installation"), std::string::npos);
}

}  // namespace
}  // namespace qvl
