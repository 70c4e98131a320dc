// The shell's editor tests: QVLMGR started on the fake services with the editors' buffer pool,
// the editor dialog handler and the hidden clipboard set up as start-up does, and helpers to
// run a modal box while the test looks at the screen.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/editor_dialogs.h"
#include "shell/editor_windows.h"
#include "shell/tests/shell_test_support.h"
#include "tv/editor/editor.h"
#include "tv/editor/file_editor.h"
#include "tv/views/desktop.h"

namespace qvl::testing {

class EditorShellTest : public ShellTest {
 protected:
  // 1 MB of paragraphs.
  static constexpr uint64_t kPoolParagraphs = 65536;

  void SetUp() override {
    ShellTest::SetUp();
    MakeApp();
    SetUpEditorBuffers(files(), kPoolParagraphs);
    if (tv::Clipboard == nullptr) SetUpClipboard();
  }
  void TearDown() override {
    ShellTest::TearDown();
    ReleaseEditorBuffers();
    tv::EditorDialog = tv::DefEditorDialog;
  }

  // Once the program waits inside whatever `run` starts: keeps the screen, then types `keys`.
  uint16_t WithScreen(const std::function<uint16_t()>& run, std::vector<tv::KeyCode> keys) {
    WhenIdle([this] { screen = ScreenText(); }, std::move(keys));
    return run();
  }
  // RunScript for a test that leaves changed texts: they are let go unsaved before quitting,
  // so that quitting asks nothing.
  void RunScriptDroppingChanges() {
    terminal->WhenIdle([this] {
      for (tv::TView* view : tv::TProgram::deskTop->SubViews()) {
        if (auto* window = dynamic_cast<tv::TEditWindow*>(view)) {
          window->editor->buffer().SetModified(false);
        }
      }
      tv::TEvent quit = tv::TEvent::Command(tv::cmQuit);
      app->PutEvent(quit);
    });
    app->Run();
  }
  // Row `y` of the screen kept by WithScreen.
  std::string ShownRow(int y) const {
    size_t start = 0;
    for (int row = 0; row < y; ++row) start = screen.find('\n', start) + 1;
    return screen.substr(start, screen.find('\n', start) - start);
  }

  std::string screen;
};

}  // namespace qvl::testing
