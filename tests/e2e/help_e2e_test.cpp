// Help in the real QVLMGR, which finds QVLHELP.HLP beside the program (the demo drive has
// none): F1 in the Available Configurations dialog shows its topic, a cross-reference is
// followed and help closed again; the Contents from the menu; and the Readme File in a
// viewer window from the demo drive's documents.
#include <gtest/gtest.h>

#include "tests/e2e/qvlmgr_session.h"

namespace e2e {
namespace {

using HelpTest = QvlmgrSession;

TEST_F(HelpTest, F1FollowsACrossReferenceAndCloses) {
  auto session = StartWithSelection({});
  session->SendKeys({"F1"});
  ASSERT_TRUE(session->WaitForText("The list of configurations, by description"))
      << session->Screen();
  EXPECT_NE(session->Screen().find(" Help "), std::string::npos);
  // The first cross-reference, "Password Entry", leads to its topic; Backspace comes back.
  session->SendKeys({"Enter"});
  ASSERT_TRUE(session->WaitForText("The configuration is protected by a password."))
      << session->Screen();
  session->SendKeys({"BSpace"});
  ASSERT_TRUE(session->WaitForText("The list of configurations, by description"))
      << session->Screen();
  session->SendKeys({"Escape"});
  ASSERT_TRUE(session->WaitForGone("The list of configurations")) << session->Screen();
  // Back in the dialog, which still works.
  EXPECT_TRUE(session->WaitForText("Available Configurations")) << session->Screen();
  session->SendKeys({"Escape"});
  ASSERT_TRUE(session->WaitForGone("Available Configurations")) << session->Screen();
  session->SendKeys({"M-x"});
  EXPECT_EQ(session->WaitForExit(), 0);
}

TEST_F(HelpTest, ContentsFromTheMenuAndTheReadmeFile) {
  auto session = Start();
  session->SendKeys({"M-z"});
  ASSERT_TRUE(session->WaitForText("Quorvel Help Contents")) << session->Screen();
  session->SendKeys({"Escape"});
  ASSERT_TRUE(session->WaitForGone("Quorvel Help Contents")) << session->Screen();

  session->SendKeys({"M-j"});
  ASSERT_TRUE(session->WaitForText("File Output Options")) << session->Screen();
  session->SendKeys({"Enter"});
  ASSERT_TRUE(session->WaitForText("Viewing README.DOC")) << session->Screen();
  EXPECT_TRUE(session->WaitForText("Q U O R V E L   3.0a")) << session->Screen();
  session->SendKeys({"M-x"});
  EXPECT_EQ(session->WaitForExit(), 0);
}

}  // namespace
}  // namespace e2e
