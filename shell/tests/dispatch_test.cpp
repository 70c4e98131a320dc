// The application's dispatch: each file command reaches its dialog, and a viewed root file
// opens in a viewer window on the desktop.
#include <gtest/gtest.h>

#include "config/file_viewer.h"
#include "shell/tests/shell_test_support.h"

namespace qvl::testing {
namespace {

// `name` becomes the last part of the test's name, so it must be unique among the cases and hold
// only characters that GoogleTest accepts there.
struct DispatchCase {
  const char* name;
  tv::KeyCode key;
  const char* dialogTitle;
};

// The TEST_F below shares this fixture but has no parameter, so it must not call GetParam.
class DispatchTest : public ShellTest, public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(DispatchTest, TheCommandOpensItsDialog) {
  MakeApp();
  bool shown = false;
  WhenIdle([] {}, {GetParam().key});
  // `shown` stays false if the script never gets this far. Esc then closes the dialog.
  WhenIdle([&] { shown = ScreenShows(GetParam().dialogTitle); }, {tv::kbEsc});
  RunScript();
  EXPECT_TRUE(shown) << ScreenText();
  Finish();
}

INSTANTIATE_TEST_SUITE_P(
    Commands, DispatchTest,
    ::testing::Values(DispatchCase{"RootAutoexec", tv::kbAltA, "File Output Options"},
                      DispatchCase{"RootConfigSys", tv::kbAltC, "File Output Options"},
                      DispatchCase{"ViewAFile", tv::kbF4, "View A File"},
                      DispatchCase{"License", tv::kbAltG, "File Output Options"},
                      DispatchCase{"Readme", tv::kbAltJ, "File Output Options"},
                      DispatchCase{"History", tv::kbAltK, "File Output Options"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DispatchTest, ViewingTheRootAutoexecOpensItInAViewerWindow) {
  // The counter is static and outlives a test, so it is set back before the application opens a
  // window.
  TFileViewWindow::nextNumber = 1;
  MakeApp();
  bool shown = false;
  // Enter accepts the output options as they open, which leads to the viewer.
  WhenIdle([] {}, {tv::kbAltA, tv::kbEnter});
  WhenIdle([&] { shown = ScreenShows("Viewing C:\\AUTOEXEC.BAT") && ScreenShows("@ECHO OFF"); });
  RunScript();
  EXPECT_TRUE(shown) << ScreenText();
  Finish();
}

}  // namespace
}  // namespace qvl::testing
