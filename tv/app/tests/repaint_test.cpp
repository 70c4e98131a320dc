// Repainting the view tree: Z order, clipping through the owners, shadows, the cursor and
// the palettes of the three screen modes.
#include <gtest/gtest.h>

#include "tv/app/application_palettes.h"
#include "tv/testing/test_program.h"
#include "tv/views/background.h"
#include "tv/views/frame.h"

namespace tv {
namespace {

using testing::ProgramTest;

// A view that fills itself with one character in its palette colour 1.
class Filler : public TView {
 public:
  Filler(const TRect& bounds, uint8_t ch) : TView(bounds), ch_(ch) {}
  void Draw() override {
    TDrawBuffer buffer;
    buffer.MoveChar(0, ch_, MapColor(1), static_cast<size_t>(size.x));
    WriteLine(0, 0, size.x, size.y, buffer);
  }

 private:
  uint8_t ch_;
};

class RepaintTest : public ProgramTest {};

TEST_F(RepaintTest, TheDesktopShowsThePatternInTheBackgroundColour) {
  app->Repaint();
  for (auto [x, y] : {std::pair{0, 0}, std::pair{79, 24}, std::pair{40, 12}}) {
    EXPECT_EQ(terminal->Char(x, y), 0xB0);
    EXPECT_EQ(terminal->Attr(x, y), 0x71);
  }
}

TEST_F(RepaintTest, FrontWindowsCoverBackOnesAndShadowsDarkenWhatIsBehind) {
  AddWindow(TRect(0, 0, 20, 8), "Back");
  AddWindow(TRect(10, 4, 30, 12), "Front");
  app->Repaint();
  // The back window is passive: single line in the passive colour, where not covered.
  EXPECT_EQ(terminal->Char(19, 2), 0xB3);
  EXPECT_EQ(terminal->Attr(19, 2), 0x17);
  // The front window is active and covers the back one.
  EXPECT_EQ(terminal->Char(10, 4), 0xC9);
  EXPECT_EQ(terminal->Attr(10, 4), 0x1F);
  EXPECT_EQ(terminal->Char(19, 7), ' ');
  EXPECT_EQ(terminal->Attr(19, 7), 0x1F);

  // Shadow: two columns to the right from one row down, one row below from two columns in.
  for (auto [x, y] : {std::pair{30, 5}, std::pair{31, 11}, std::pair{31, 12}, std::pair{12, 12}}) {
    EXPECT_EQ(terminal->Attr(x, y), ShadowAttr) << x << "," << y;
    EXPECT_EQ(terminal->Char(x, y), 0xB0) << x << "," << y;
  }
  for (auto [x, y] : {std::pair{30, 4}, std::pair{32, 5}, std::pair{11, 12}, std::pair{20, 13}}) {
    EXPECT_EQ(terminal->Attr(x, y), 0x71) << x << "," << y;
  }
}

TEST_F(RepaintTest, ViewsAreClippedByEveryOwner) {
  TWindow* window = AddWindow(TRect(5, 5, 25, 10));
  // Sticks out of the window's right and bottom edge.
  window->Insert(new Filler(TRect(15, 3, 40, 20), 'X'));
  app->Repaint();
  EXPECT_EQ(terminal->Char(20, 8), 'X');
  EXPECT_EQ(terminal->Char(24, 9), 'X');
  EXPECT_NE(terminal->Char(25, 9), 'X');
  EXPECT_NE(terminal->Char(24, 10), 'X');
}

TEST_F(RepaintTest, WindowsPartlyOffTheScreenAreClipped) {
  AddWindow(TRect(-10, -3, 10, 5));
  AddWindow(TRect(70, 20, 95, 40));
  app->Repaint();
  EXPECT_EQ(terminal->Char(9, 4), 0xD9);  // bottom-right corner of the first (passive)
  EXPECT_EQ(terminal->Char(70, 20), 0xC9);
  EXPECT_EQ(terminal->Char(79, 24), ' ');
}

TEST_F(RepaintTest, HiddenViewsAreNotPainted) {
  TWindow* window = AddWindow(TRect(0, 0, 20, 8));
  window->Hide();
  app->Repaint();
  EXPECT_EQ(terminal->Char(0, 0), 0xB0);
  window->Show();
  app->Repaint();
  EXPECT_EQ(terminal->Char(0, 0), 0xC9);
}

TEST_F(RepaintTest, NothingChangedMeansNothingShown) {
  app->Repaint();
  const int shown = terminal->ShowCount();
  app->Repaint();
  EXPECT_EQ(terminal->ShowCount(), shown);
  AddWindow(TRect(0, 0, 20, 8));
  app->Repaint();
  EXPECT_EQ(terminal->ShowCount(), shown + 1);
  app->Repaint(/*force=*/true);
  EXPECT_EQ(terminal->ShowCount(), shown + 2);
}

// A selectable view with a cursor.
class Editor : public TView {
 public:
  explicit Editor(const TRect& bounds) : TView(bounds) { options |= ofSelectable; }
};

TEST_F(RepaintTest, TheFocusedViewsCursorIsPlacedUnlessCovered) {
  TWindow* window = AddWindow(TRect(10, 5, 40, 15));
  auto* editor = new Editor(TRect(1, 1, 29, 9));
  window->Insert(editor);
  editor->SetCursor(3, 2);
  editor->ShowCursor();
  app->Repaint();
  EXPECT_TRUE(terminal->CursorVisible());
  EXPECT_EQ(terminal->CursorX(), 14);
  EXPECT_EQ(terminal->CursorY(), 8);
  EXPECT_FALSE(terminal->CursorBlock());

  editor->BlockCursor();
  app->Repaint();
  EXPECT_TRUE(terminal->CursorBlock());

  // A window in front that covers the cursor hides it, and takes the focus too.
  AddWindow(TRect(12, 7, 30, 12));
  app->Repaint();
  EXPECT_FALSE(terminal->CursorVisible());
  window->Select();
  app->Repaint();
  EXPECT_TRUE(terminal->CursorVisible());

  editor->HideCursor();
  app->Repaint();
  EXPECT_FALSE(terminal->CursorVisible());
}

TEST_F(RepaintTest, ColoursAreMappedThroughTheOwnersPalettes) {
  TWindow* window = AddWindow(TRect(0, 0, 20, 8));
  auto* filler = new Filler(TRect(1, 1, 5, 2), '*');
  window->Insert(filler);
  // Window palette entry 1 is application entry 8.
  EXPECT_EQ(filler->MapColor(1), 0x17);
  EXPECT_EQ(window->MapColor(5), 0x31);  // entry 12
  EXPECT_EQ(filler->GetColor(0x0301), 0x1A17);
  EXPECT_EQ(window->MapColor(9), errorAttr);  // past the window's 8 entries
  EXPECT_EQ(window->MapColor(0), errorAttr);
  window->palette = wpGrayWindow;
  EXPECT_EQ(filler->MapColor(1), 0x70);  // entry 24
}

struct ModeCase {
  ScreenMode mode;
  uint8_t background;
  uint8_t activeFrame;
};

class ScreenModeTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ScreenModeTest, TheApplicationPaletteFollowsTheScreenMode) {
  platform::FakeClock clock;
  MemoryTerminal terminal(80, 25, GetParam().mode);
  testing::TestApp app(terminal, clock);
  app.Init();
  TProgram::deskTop->Insert(new TWindow(TRect(0, 0, 20, 8), "W", 0));
  app.Repaint();
  EXPECT_EQ(terminal.Attr(40, 12), GetParam().background);
  EXPECT_EQ(terminal.Attr(0, 0), GetParam().activeFrame);
}

INSTANTIATE_TEST_SUITE_P(Modes, ScreenModeTest,
                         ::testing::Values(ModeCase{ScreenMode::Color, 0x71, 0x1F},
                                           ModeCase{ScreenMode::BlackWhite, 0x70, 0x0F},
                                           ModeCase{ScreenMode::Monochrome, 0x70, 0x0F}));

TEST(ApplicationPalettesTest, EachHoldsTheStandardEntriesAndTheHelpWindows) {
  for (const TPalette* palette :
       {&AppColorPalette(), &AppBlackWhitePalette(), &AppMonochromePalette()}) {
    ASSERT_EQ(palette->Size(), kApplicationPaletteSize);
    EXPECT_EQ((*palette)[63], 0x00);
  }
  EXPECT_EQ(AppColorPalette()[1], 0x71);
  EXPECT_EQ(AppColorPalette()[32], 0x70);
  EXPECT_EQ(AppColorPalette()[62], 0x38);
  EXPECT_EQ(AppColorPalette()[64], 0x37);
  EXPECT_EQ(AppColorPalette()[71], 0x1E);
  EXPECT_EQ(AppBlackWhitePalette()[62], 0x08);
  EXPECT_EQ(AppBlackWhitePalette()[71], 0x70);
  EXPECT_EQ(AppMonochromePalette()[15], 0x00);
  EXPECT_EQ(AppMonochromePalette()[64], 0x07);
}

}  // namespace
}  // namespace tv
