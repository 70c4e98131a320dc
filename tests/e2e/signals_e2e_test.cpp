// The real QVLMGR ended by SIGTERM with an unsaved change in an editor: the text is kept
// beside its file, the normal shut-down runs (the root files' protection as the setup asks,
// the terminal given back with the mouse and the alternate screen off, the banner), and the
// next start offers the kept text, which saving then puts in the file.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "tests/e2e/qvlmgr_session.h"

namespace e2e {
namespace {

using SignalTest = QvlmgrSession;

TEST_F(SignalTest, TerminateKeepsTheUnsavedTextShutsDownAndTheNextStartOffersIt) {
  const std::string before = ReadFile("QVLMGR/DEFAULT.C");
  auto session = StartWithSelection({});
  session->SendKeys({"M-e"});
  ASSERT_TRUE(session->WaitForText("Edit Configuration Files")) << session->Screen();
  session->SendKeys({"Enter"});
  ASSERT_TRUE(session->WaitForText("SHELL=C:\\COMMAND.COM")) << session->Screen();
  session->SendKeys({"C-PageDown"});
  session->SendText("BREAK=ON");
  session->SendKeys({"Enter"});
  ASSERT_TRUE(session->WaitForText("BREAK=ON")) << session->Screen();
  ASSERT_EQ(session->PaneState("#{alternate_on} #{mouse_any_flag}"), "1 1");
  // Made read-only behind the program's back: the shut-down makes it writable again, as the
  // setup (root files unprotected) asks.
  const std::filesystem::path root = drive_.root() + "/AUTOEXEC.BAT";
  using std::filesystem::perms;
  std::filesystem::permissions(root, perms::owner_write | perms::group_write | perms::others_write,
                               std::filesystem::perm_options::remove);

  ASSERT_TRUE(session->SendSignal(SIGTERM));
  EXPECT_EQ(session->WaitForExit(), 128 + SIGTERM);
  EXPECT_EQ(ReadFile("QVLMGR/DEFAULT.C"), before);
  EXPECT_EQ(ReadFile("QVLMGR/DEFAULT.$C"), before + "BREAK=ON\r\n");
  EXPECT_EQ(ReadFile("QVLMGR/QVLMGR.RCV"), "C:\\QVLMGR\\DEFAULT.$C\r\nC:\\QVLMGR\\DEFAULT.C\r\n");
  EXPECT_TRUE(Writable("AUTOEXEC.BAT"));
  EXPECT_EQ(session->PaneState("#{alternate_on} #{mouse_any_flag}"), "0 0");
  EXPECT_NE(session->Screen().find("Named boot configurations for DOS."), std::string::npos)
      << session->Screen();
  session.reset();

  session = Start();
  ASSERT_TRUE(session->WaitForText("The Program Was Ended With Unsaved Changes To"))
      << session->Screen();
  EXPECT_NE(session->Screen().find("C:\\QVLMGR\\DEFAULT.$C"), std::string::npos);
  session->SendKeys({"Enter"});  // Yes: open it
  ASSERT_TRUE(session->WaitForText("BREAK=ON")) << session->Screen();
  EXPECT_NE(session->Screen().find("C:\\QVLMGR\\DEFAULT.C"), std::string::npos);
  // Kept until the text is saved.
  EXPECT_EQ(ReadFile("QVLMGR/DEFAULT.$C"), before + "BREAK=ON\r\n");
  session->SendKeys({"F2"});
  EXPECT_TRUE(WaitUntil([&] { return ReadFile("QVLMGR/DEFAULT.C") == before + "BREAK=ON\r\n"; }))
      << ReadFile("QVLMGR/DEFAULT.C");
  EXPECT_TRUE(WaitUntil([&] {
    return !std::filesystem::exists(drive_.programDirectory() + "/DEFAULT.$C") &&
           !std::filesystem::exists(drive_.programDirectory() + "/QVLMGR.RCV");
  }));
  session->SendKeys({"M-x"});
  EXPECT_EQ(session->WaitForExit(), 0);
}

}  // namespace
}  // namespace e2e
