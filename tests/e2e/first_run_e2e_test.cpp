// What the README's first lines teach a newcomer about the first screen: in the start-up
// "Available Configurations" dialog Alt-X and F10 do nothing, Esc closes it, and Alt-X then
// ends QVLMGR.
#include <gtest/gtest.h>

#include <thread>

#include "tests/e2e/qvlmgr_session.h"

namespace e2e {
namespace {

using FirstRunTest = QvlmgrSession;

TEST_F(FirstRunTest, EscClosesTheStartUpDialogAndAltXThenExits) {
  auto session = StartWithSelection({});
  session->SendKeys({"M-x", "F10"});
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const std::string screen = session->Screen();
  EXPECT_NE(screen.find("Available Configurations"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("Readme File"), std::string::npos) << screen;  // no menu opened
  EXPECT_FALSE(session->WaitForExit(std::chrono::milliseconds(200)).has_value());

  session->SendKeys({"Escape"});
  ASSERT_TRUE(session->WaitForGone("Available Configurations")) << session->Screen();
  session->SendKeys({"M-x"});
  EXPECT_EQ(session->WaitForExit(), 0);
}

}  // namespace
}  // namespace e2e
