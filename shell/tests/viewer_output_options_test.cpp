// The "File Output Options" dialog: its place and controls, the focus on the radio buttons
// at the start, and what each way of closing it returns.
#include <gtest/gtest.h>

#include <vector>

#include "shell/output_options_dialog.h"
#include "shell/tests/shell_test_support.h"
#include "tv/dialogs/dialog.h"
#include "tv/views/desktop.h"

namespace qvl::testing {
namespace {

using namespace tv;

class OutputOptionsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    MakeApp();
  }
};

TEST_F(OutputOptionsTest, ShowsItsControlsAtTheirPlaces) {
  std::vector<std::string> rows;
  WhenIdle(
      [&] {
        for (int y = 9; y <= 15; ++y) rows.push_back(terminal->RawText(y).substr(20, 37));
      },
      {kbEsc});
  EXPECT_EQ(AskOutputMode(), cmCancel);
  ASSERT_EQ(rows.size(), 7u);
  // The dialog spans screen columns 20 to 56 and rows 9 to 15 (the desktop begins on row 2).
  EXPECT_NE(rows[0].find(" File Output Options "), std::string::npos) << rows[0];
  EXPECT_EQ(rows[0].front(), '\xC9');
  EXPECT_EQ(rows[6].back(), '\xBC');
  // A label leaves its first column free.
  EXPECT_EQ(rows[2].substr(3, 8), " Options");
  EXPECT_EQ(rows[3].substr(5, 14), " (\x07) View File");
  EXPECT_EQ(rows[4].substr(5, 15), " ( ) Print File");
  EXPECT_NE(rows[2].substr(24, 10).find("Ok"), std::string::npos) << rows[2];
  EXPECT_NE(rows[4].substr(24, 10).find("Cancel"), std::string::npos) << rows[4];
  // Destroyed once closed: no dialog is left on the desktop.
  for (TView* view : TProgram::deskTop->SubViews()) {
    EXPECT_EQ(dynamic_cast<TDialog*>(view), nullptr);
  }
}

TEST_F(OutputOptionsTest, ReturnsTheChosenModeOrCancel) {
  struct Case {
    std::vector<KeyCode> keys;
    uint16_t result;
  } cases[] = {
      {{kbEnter}, kOutputView},
      {{kbDown, kbEnter}, kOutputPrint},
      {{kbDown, kbUp, kbEnter}, kOutputView},
      {{kbDown, kbAltO}, kOutputPrint},
      {{kbEsc}, cmCancel},
      {{kbDown, kbEsc}, cmCancel},
      {{kbDown, kbTab, kbTab, kbEnter}, cmCancel},
  };
  for (const Case& c : cases) {
    for (KeyCode key : c.keys) terminal->PushKey(key);
    EXPECT_EQ(AskOutputMode(), c.result) << ::testing::PrintToString(c.keys);
    EXPECT_EQ(terminal->PendingInput(), 0u);
  }
}

}  // namespace
}  // namespace qvl::testing
