// Editing a configuration from the Available Configurations dialog opens editor windows on
// its files; the clipboard window comes into view on its command.
#include <gtest/gtest.h>

#include "core/config_entry.h"
#include "core/config_list.h"
#include "shell/tests/shell_test_support.h"
#include "tv/editor/edit_window.h"
#include "tv/views/desktop.h"

namespace qvl::testing {
namespace {

class EditFlowTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    TConfigList list;
    list.Insert(
        std::make_unique<TConfigEntry>("Standard Configuration", "DEFAULT", 0, 1, "", "", ""));
    PutRecord("QVLMGR.DAT", list);
  }
  // The editor windows on the desktop, front to back, as their titles.
  std::vector<std::string> VisibleEditorTitles() {
    std::vector<std::string> titles;
    for (tv::TView* view : tv::TProgram::deskTop->SubViews()) {
      auto* window = dynamic_cast<tv::TWindow*>(view);
      if (window != nullptr && window->GetState(tv::sfVisible))
        titles.push_back(window->GetTitle(80));
    }
    return titles;
  }
};

TEST_F(EditFlowTest, EditingBothFilesOpensTwoCascadedWindowsTheSecondInFront) {
  NewApp();
  // "Edit", then "Both Files", the choice the dialog starts on.
  terminal->WhenIdle([this] { terminal->PushKey(tv::kbAltE); });
  terminal->WhenIdle([this] { terminal->PushKey(tv::kbEnter); });
  app->Init();

  std::vector<std::string> titles = VisibleEditorTitles();
  ASSERT_EQ(titles.size(), 2u);
  EXPECT_NE(titles[0].find("DEFAULT.C"), std::string::npos) << titles[0];
  EXPECT_NE(titles[1].find("DEFAULT.A"), std::string::npos) << titles[1];
  const auto& windows = tv::TProgram::deskTop->SubViews();
  // Cascaded: the front window starts one column and one row further in.
  auto* front = dynamic_cast<tv::TWindow*>(windows[0]);
  auto* behind = dynamic_cast<tv::TWindow*>(windows[1]);
  ASSERT_NE(front, nullptr);
  ASSERT_NE(behind, nullptr);
  EXPECT_EQ(front->origin.x, behind->origin.x + 1);
  EXPECT_EQ(front->origin.y, behind->origin.y + 1);
  Finish();
}

TEST_F(EditFlowTest, ShowClipboardBringsTheHiddenClipboardIntoView) {
  MakeApp();
  EXPECT_TRUE(VisibleEditorTitles().empty());
  WhenIdle([] {}, {tv::kbShiftF2});
  bool shown = false;
  WhenIdle([&] { shown = ScreenShows("Clipboard"); });
  RunScript();
  EXPECT_TRUE(shown) << ScreenText();
  Finish();
}

}  // namespace
}  // namespace qvl::testing
