// Editing in the real QVLMGR: a configuration's files opened from the Available
// Configurations dialog, a line added and saved with a backup, and the result viewed through
// "View A File".
#include <gtest/gtest.h>

#include "tests/e2e/qvlmgr_session.h"

namespace e2e {
namespace {

using EditorTest = QvlmgrSession;

TEST_F(EditorTest, EditsSavesWithABackupAndViewsTheResult) {
  const std::string before = ReadFile("QVLMGR/DEFAULT.C");
  auto session = StartWithSelection({});
  session->SendKeys({"M-e"});
  ASSERT_TRUE(session->WaitForText("Edit Configuration Files")) << session->Screen();
  session->SendKeys({"Enter"});
  // Both files open; CONFIG.SYS's copy is in front.
  ASSERT_TRUE(session->WaitForText("DEFAULT.C")) << session->Screen();
  EXPECT_TRUE(session->WaitForText("SHELL=C:\\COMMAND.COM")) << session->Screen();

  session->SendKeys({"C-PageDown"});
  session->SendText("BREAK=ON");
  session->SendKeys({"Enter", "F2"});
  EXPECT_TRUE(WaitUntil([&] { return ReadFile("QVLMGR/DEFAULT.C") == before + "BREAK=ON\r\n"; }))
      << ReadFile("QVLMGR/DEFAULT.C");
  EXPECT_EQ(ReadFile("QVLMGR/DEFAULT.BAK"), before);

  session->SendKeys({"M-F3", "M-F3"});
  session->SendKeys({"F4"});
  ASSERT_TRUE(session->WaitForText("View A File")) << session->Screen();
  session->SendText("DEFAULT.C");
  session->SendKeys({"Enter"});
  ASSERT_TRUE(session->WaitForText("File Output Options")) << session->Screen();
  session->SendKeys({"Enter"});
  ASSERT_TRUE(session->WaitForText("Viewing C:\\QVLMGR\\DEFAULT.C")) << session->Screen();
  EXPECT_TRUE(session->WaitForText("BREAK=ON")) << session->Screen();

  session->SendKeys({"M-x"});
  EXPECT_EQ(session->WaitForExit(), 0);
}

}  // namespace
}  // namespace e2e
