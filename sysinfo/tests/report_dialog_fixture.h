// The tests of the report dialogs: a program on the memory terminal with an in-memory file
// system; the dialogs run modally on the desktop while the test looks at them and types
// the keys that close them. The controls of a dialog are compared with rows of expected
// kind, bounds and text.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/records.h"
#include "platform/fake_clock.h"
#include "platform/fake_file_system.h"
#include "tv/controls/button.h"
#include "tv/controls/label.h"
#include "tv/controls/static_text.h"
#include "tv/dialogs/dialog.h"
#include "tv/terminal/memory_terminal.h"
#include "tv/testing/test_program.h"
#include "tv/views/desktop.h"
#include "tv/views/frame.h"

namespace qvl::testing {

enum class Kind { Text, Label, Button };

struct Control {
  Kind kind;
  tv::TRect bounds;
  std::string text;
};

// The rows of a box of a report dialog, as laid out: edges, sides at the two columns,
// row by row, and the title.
inline std::vector<Control> BoxRows(int left, int right, int top, int bottom, int lines,
                                    int rightSide, tv::TRect title, std::string titleText) {
  const std::string run(static_cast<size_t>(lines), '\xC4');
  std::vector<Control> rows = {
      {Kind::Text, tv::TRect(left, top, right, top + 1), "\xDA" + run + "\xBF"},
      {Kind::Text, tv::TRect(left, bottom, right, bottom + 1), "\xC0" + run + "\xD9"}};
  for (int row = top + 1; row < bottom; ++row) {
    rows.push_back({Kind::Text, tv::TRect(left, row, left + 1, row + 1), "\xB3"});
    rows.push_back({Kind::Text, tv::TRect(rightSide, row, rightSide + 1, row + 1), "\xB3"});
  }
  rows.push_back({Kind::Label, title, titleText});
  return rows;
}

class ReportDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(RegisterRecordTypes());
    terminal.emplace(80, 25);
    app.emplace(*terminal, clock);
    app->Init();
  }
  void TearDown() override { app.reset(); }

  // Once the program waits with nothing queued: `look`, then type `keys`.
  void WhenIdle(std::function<void()> look, std::string keys) {
    terminal->WhenIdle([this, look = std::move(look), keys = std::move(keys)] {
      look();
      terminal->PushText(keys);
    });
  }
  tv::TDialog* TopDialog() const {
    return dynamic_cast<tv::TDialog*>(tv::TProgram::deskTop->Current());
  }
  // The controls in the order they were inserted, without the frame.
  static std::vector<tv::TView*> Controls(tv::TDialog* dialog) {
    std::vector<tv::TView*> controls;
    for (tv::TView* view : dialog->SubViews()) {
      if (dynamic_cast<tv::TFrame*>(view) == nullptr) controls.insert(controls.begin(), view);
    }
    return controls;
  }
  static void ExpectControls(tv::TDialog* dialog, const std::vector<Control>& expected) {
    std::vector<tv::TView*> controls = Controls(dialog);
    ASSERT_EQ(controls.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      SCOPED_TRACE("control " + std::to_string(i) + " " + expected[i].text);
      EXPECT_EQ(controls[i]->GetBounds(), expected[i].bounds);
      switch (expected[i].kind) {
        case Kind::Button: {
          auto* button = dynamic_cast<tv::TButton*>(controls[i]);
          ASSERT_NE(button, nullptr);
          EXPECT_EQ(button->title, expected[i].text);
          break;
        }
        case Kind::Label: {
          auto* label = dynamic_cast<tv::TLabel*>(controls[i]);
          ASSERT_NE(label, nullptr);
          EXPECT_EQ(label->text, expected[i].text);
          EXPECT_EQ(label->link, nullptr);
          break;
        }
        case Kind::Text: {
          auto* text = dynamic_cast<tv::TStaticText*>(controls[i]);
          ASSERT_NE(text, nullptr);
          EXPECT_EQ(dynamic_cast<tv::TLabel*>(controls[i]), nullptr);
          EXPECT_EQ(text->text, expected[i].text);
          break;
        }
      }
    }
  }
  // The buttons: "~O~k" (cmOK, default) and "Cancel" (cmCancel), the first current.
  static void ExpectButtons(tv::TDialog* dialog) {
    std::vector<tv::TView*> controls = Controls(dialog);
    ASSERT_GE(controls.size(), 2u);
    auto* ok = dynamic_cast<tv::TButton*>(controls[controls.size() - 2]);
    auto* cancel = dynamic_cast<tv::TButton*>(controls.back());
    ASSERT_TRUE(ok && cancel);
    EXPECT_EQ(ok->command, tv::cmOK);
    EXPECT_EQ(ok->flags & tv::bfDefault, tv::bfDefault);
    EXPECT_EQ(cancel->command, tv::cmCancel);
    EXPECT_EQ(cancel->flags & tv::bfDefault, 0);
    EXPECT_EQ(dialog->Current(), ok);
  }
  // `width` code page 437 characters of screen row y from column x.
  std::string ScreenAt(int x, int y, int width) const {
    return terminal->RawText(y).substr(static_cast<size_t>(x), static_cast<size_t>(width));
  }
  // Screen position of a point of a dialog placed at (dialogX, dialogY) on the desktop.
  static int X(int dialogX, int x) { return tv::TProgram::deskTop->origin.x + dialogX + x; }
  static int Y(int dialogY, int y) { return tv::TProgram::deskTop->origin.y + dialogY + y; }

  platform::FakeClock clock;
  platform::FakeFileSystem files;
  std::optional<tv::MemoryTerminal> terminal;
  std::optional<tv::testing::TestApp> app;
};

}  // namespace qvl::testing
