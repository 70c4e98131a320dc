// The screen after start-up (title bar, menu bar, desktop, status line), the palettes,
// the commands greyed at start, the mouse filter, Alt+X and a terminal smaller than 80 x 25.
#include <gtest/gtest.h>

#include "shell/commands.h"
#include "shell/tests/shell_test_support.h"
#include "tv/app/application_palettes.h"
#include "tv/views/desktop.h"
#include "tv/views/window.h"

namespace qvl::testing {
namespace {

using namespace tv;

constexpr uint8_t kPattern = 0xB0;
// Application palette entries of the menu bar and status line: normal, disabled, hot key.
constexpr size_t kMenuNormal = 2;
constexpr size_t kMenuDisabled = 3;

using ScreenTest = ShellTest;

TEST_F(ScreenTest, ShowsTitleMenuBarDesktopAndStatusLine) {
  MakeApp();
  WhenIdle([] {});
  RunScript();
  const uint8_t normal = AppColorPalette()[kMenuNormal];

  // The fake clock stands at 1980-01-01 00:00:00: the date at column 2, the time at 69.
  EXPECT_EQ(terminal->RawText(0), "  01/01/80" + std::string(13, ' ') + "Quorvel 3.0a" +
                                      std::string(34, ' ') + "00:00:00" + std::string(3, ' '));
  for (int x : {0, 22, 23, 34, 79}) EXPECT_EQ(terminal->Attr(x, 0), normal) << x;

  const std::string menuRow = terminal->RawText(1);
  const std::pair<const char*, size_t> titles[] = {
      {"Configuration", 2}, {"Edit", 17},  {"Search", 23}, {"System", 31},
      {"Setup", 39},        {"Files", 46}, {"Window", 53}, {"Help", 61}};
  for (auto [title, column] : titles) EXPECT_EQ(menuRow.find(title), column) << title;

  for (int y = 2; y <= 23; ++y) {
    EXPECT_EQ(terminal->RawText(y), std::string(80, static_cast<char>(kPattern))) << y;
  }
  EXPECT_EQ(TProgram::deskTop->GetBounds(), TRect(0, 2, 80, 24));

  EXPECT_EQ(terminal->RawText(24).substr(0, 72),
            " F1 Help  F2 Save  F5 Zoom  F6 Next  F10 Menu  Alt-F3 Close  Alt-X Exit ");
  // F2 Save is greyed: no editor is open.
  EXPECT_EQ(terminal->Attr(11, 24), AppColorPalette()[kMenuDisabled]);
  EXPECT_EQ(terminal->Attr(5, 24), normal);
}

TEST_F(ScreenTest, UsesTheApplicationPaletteOfTheScreenMode) {
  for (ScreenMode mode : {ScreenMode::Color, ScreenMode::BlackWhite, ScreenMode::Monochrome}) {
    NewApp();
    terminal->SetMode(mode);
    app = std::make_unique<RecordingApp>(fake.services(), *terminal);
    EXPECT_EQ(app->GetPalette(), AppPaletteFor(mode));
    EXPECT_EQ(app->GetPalette().Size(), 71u);
  }
  EXPECT_NE(AppColorPalette(), AppMonochromePalette());
}

TEST_F(ScreenTest, EditorItemsAreGreyedAndF2IsDeadAtStart) {
  MakeApp();
  uint8_t cutColor = 0;
  uint8_t clipboardColor = 0;
  // Typed ahead: read before the program is first idle.
  for (KeyCode key : {kbF3, kbShiftF3, kbAltU}) terminal->PushKey(key);
  terminal->PushKey(kbAltE);
  WhenIdle(
      [&] {
        for (int y = 2; y < 24; ++y) {
          const std::string row = terminal->RawText(y);
          // The letters after the hot letters; the first item is highlighted.
          if (size_t x = row.find("Cut "); x != std::string::npos) {
            cutColor = terminal->Attr(static_cast<int>(x), y);
          }
          if (size_t x = row.find("Show clipboard"); x != std::string::npos) {
            clipboardColor = terminal->Attr(static_cast<int>(x) + 1, y);
          }
        }
      },
      {kbEsc, kbF2, kbF3, kbShiftF3, kbF1});
  // There is no help file: F1 says so, then its command goes on.
  WhenIdle([] {}, {kbEnter});
  RunScript();
  EXPECT_EQ(cutColor, AppColorPalette()[kMenuDisabled]);
  EXPECT_EQ(clipboardColor, AppColorPalette()[kMenuNormal]);
  // Only F1 got through; the quit at the end is the script's.
  EXPECT_EQ(app->commands, (std::vector<uint16_t>{cmHelp, cmQuit}));
  for (uint16_t command : {cmCut, cmCopy, cmPaste, cmUndo, cmClear, cmSave, cmSaveAs, cmFind,
                           cmReplace, cmSearchAgain}) {
    EXPECT_FALSE(TView::CommandEnabled(command)) << command;
  }
  EXPECT_TRUE(TView::CommandEnabled(cmShowClipboard));
}

TEST_F(ScreenTest, OnlyTheLeftButtonAloneWorks) {
  MakeApp();
  std::vector<std::string> rowTwo;
  auto look = [&] { rowTwo.push_back(terminal->RawText(2)); };
  // A right-button and a two-button press on "Configuration", then a left one.
  terminal->PushClick(4, 1, mbRightButton);
  terminal->PushClick(4, 1, mbLeftButton | mbRightButton);
  WhenIdle(look, {});
  terminal->WhenIdle([this] { terminal->PushClick(4, 1, mbLeftButton); });
  WhenIdle(look, {kbEsc});
  RunScript();
  ASSERT_EQ(rowTwo.size(), 2u);
  EXPECT_EQ(rowTwo[0], std::string(80, static_cast<char>(kPattern)));  // no menu opened
  EXPECT_NE(rowTwo[1], rowTwo[0]);                                     // the box is open
}

TEST_F(ScreenTest, OnlyTheLeftButtonAloneWorksOnTheStatusLineToo) {
  MakeApp();
  // "F1 Help" begins at column 1 of the status line, "Alt-X Exit" at column 61.
  terminal->PushClick(3, 24, mbRightButton);
  terminal->PushClick(3, 24, mbLeftButton | mbRightButton);
  terminal->PushClick(63, 24, mbRightButton);
  terminal->PushClick(63, 24, mbLeftButton | mbRightButton);
  terminal->WhenIdle([this] { terminal->PushClick(3, 24, mbLeftButton); });
  // There is no help file: F1 says so, then its command goes on.
  WhenIdle([] {}, {kbEnter});
  RunScript();
  // Only the left click got through; the quit at the end is the script's.
  EXPECT_EQ(app->commands, (std::vector<uint16_t>{cmHelp, cmQuit}));
}

TEST_F(ScreenTest, AltXEndsTheRun) {
  MakeApp();
  terminal->PushKey(kbAltX);
  RunScript();
  EXPECT_EQ(app->commands, std::vector<uint16_t>{cmQuit});
  EXPECT_EQ(terminal->PendingActions(), 1u);  // the script's own quit was never needed
}

TEST_F(ScreenTest, TileAndCascadeArrangeTheDesktopsWindowsOverItsExtent) {
  MakeApp();
  auto* back = new TWindow(TRect(0, 0, 20, 8), "A", 1);
  auto* front = new TWindow(TRect(5, 5, 25, 13), "B", 2);
  back->options |= ofTileable;
  front->options |= ofTileable;
  TProgram::deskTop->Insert(back);
  TProgram::deskTop->Insert(front);
  TRect tiledBack;
  TRect tiledFront;
  terminal->PushKey(kbF8);
  WhenIdle(
      [&] {
        tiledBack = back->GetBounds();
        tiledFront = front->GetBounds();
      },
      {kbF9});
  RunScript();
  // Tiled: side by side or one above the other, together exactly the desktop's 80 x 22.
  TRect both = tiledBack;
  both.Union(tiledFront);
  EXPECT_EQ(both, TRect(0, 0, 80, 22));
  TRect overlap = tiledBack;
  overlap.Intersect(tiledFront);
  EXPECT_TRUE(overlap.IsEmpty());
  // Cascaded: the rear window at the corner, the front one a row and a column further in.
  EXPECT_EQ(back->GetBounds(), TRect(0, 0, 80, 22));
  EXPECT_EQ(front->GetBounds(), TRect(1, 1, 80, 22));
}

TEST_F(ScreenTest, RunsOnASmallTerminal) {
  MakeApp(40, 10);
  std::string top;
  std::string bottom;
  terminal->PushKey(kbAltV);
  WhenIdle([] {}, {kbEnter, kbF7});
  WhenIdle([] {}, {kbEsc, kbAltO});
  WhenIdle([] {}, {kbEsc});
  WhenIdle([&] {
    top = terminal->RawText(0);
    bottom = terminal->RawText(9);
  });
  RunScript();
  Finish();
  // The clock keeps to the last 11 columns, over the end of the product name.
  EXPECT_EQ(top.find("Quorv"), 23u) << top;
  EXPECT_EQ(top.substr(29), "00:00:00   ") << top;
  EXPECT_EQ(bottom.find(" F1 Help"), 0u) << bottom;
}

}  // namespace
}  // namespace qvl::testing
