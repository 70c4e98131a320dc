// The About box: Alt+F2 shows the product line and an OK button in a box centred on the
// desktop, and OK closes it.
#include <gtest/gtest.h>

#include "shell/tests/shell_test_support.h"
#include "tv/dialogs/dialog.h"
#include "tv/views/desktop.h"

namespace qvl::testing {
namespace {

using namespace tv;

using AboutBoxTest = ShellTest;

TEST_F(AboutBoxTest, ShowsTheProductLineCentredAndOkClosesIt) {
  MakeApp();
  TRect bounds;
  std::string title;
  std::string text;
  std::string button;
  WhenIdle([] {}, {kbAltF2});
  WhenIdle(
      [&] {
        bounds = TProgram::deskTop->First()->GetBounds();
        // 40 x 11, centred on the 80 x 22 desktop: screen columns 20 to 59, rows 7 to 17.
        title = terminal->RawText(7).substr(20, 40);
        text = terminal->RawText(9).substr(26, 28);
        button = terminal->RawText(15).substr(35, 10);
      },
      {kbEnter});
  WhenIdle([&] { EXPECT_FALSE(ScreenShows("About")); });
  RunScript();
  EXPECT_EQ(bounds, TRect(20, 5, 60, 16));
  EXPECT_NE(title.find(" About "), std::string::npos) << title;
  EXPECT_EQ(text, "Quorvel 3.0a" + std::string(16, ' '));
  EXPECT_NE(button.find("OK"), std::string::npos) << button;
  Finish();
}

}  // namespace
}  // namespace qvl::testing
