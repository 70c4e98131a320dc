// Terminal resizes: windows, dialogs and their controls stay inside the desktop where they fit,
// and come back to the place and size they had when the terminal grows back, whatever sizes
// came between; a dialog too big for the screen keeps its size; a window placed while the
// terminal was small grows from that place.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tv/dialogs/dialog.h"
#include "tv/testing/test_program.h"

namespace tv {
namespace {

struct ResizeCase {
  const char* name;
  std::vector<std::pair<int, int>> sizes;  // the terminal's sizes in turn, then back to 80 x 25
};

void PrintTo(const ResizeCase& c, std::ostream* out) {
  *out << c.name;
}

class ResizeTest : public testing::ProgramTest, public ::testing::WithParamInterface<ResizeCase> {
 protected:
  void ResizeTo(int width, int height) {
    terminal->PushResize(width, height);
    terminal->PushKey(kbF5);  // any event, so that the loop reads the resize
    RunScript();
  }
  // A window filling the desktop with a child that grows with it, as a file viewer has.
  TWindow* AddViewer(TView*& text) {
    TWindow* viewer = AddWindow(TProgram::deskTop->GetExtent(), "Viewer", 1);
    TRect inside = viewer->GetExtent();
    inside.Grow(-1, -1);
    text = new TView(inside);
    text->growMode = gfGrowHiX | gfGrowHiY;
    viewer->Insert(text);
    return viewer;
  }
  // Every window at least partly on the desktop, wholly inside it where it fits.
  void ExpectInsideTheDesktop(const char* when) {
    const TPoint desk = TProgram::deskTop->size;
    for (TView* view : TProgram::deskTop->SubViews()) {
      const TRect bounds = view->GetBounds();
      EXPECT_GE(bounds.a.x, 0) << when;
      EXPECT_GE(bounds.a.y, 0) << when;
      if (view->size.x <= desk.x) {
        EXPECT_LE(bounds.b.x, desk.x) << when;
      }
      if (view->size.y <= desk.y) {
        EXPECT_LE(bounds.b.y, desk.y) << when;
      }
    }
  }
};

TEST_P(ResizeTest, WindowsComeBackAsTheyWereAndNeverLeaveTheDesktop) {
  TView* text = nullptr;
  TWindow* viewer = AddViewer(text);
  TWindow* small = AddWindow(TRect(50, 12, 70, 20), "Small", 2);
  auto* dialog = new TDialog(TRect(4, 3, 44, 11), "Dialog");
  auto* control = new TView(TRect(3, 2, 30, 6));
  dialog->Insert(control);
  TProgram::deskTop->Insert(dialog);
  const TRect viewerBounds = viewer->GetBounds();
  const TRect textBounds = text->GetBounds();
  const TRect smallBounds = small->GetBounds();
  const TRect dialogBounds = dialog->GetBounds();
  const TRect controlBounds = control->GetBounds();

  for (auto [width, height] : GetParam().sizes) {
    ResizeTo(width, height);
    ExpectInsideTheDesktop(GetParam().name);
  }
  ResizeTo(80, 25);

  EXPECT_EQ(viewer->GetBounds(), viewerBounds);
  EXPECT_EQ(text->GetBounds(), textBounds);
  EXPECT_EQ(small->GetBounds(), smallBounds);
  EXPECT_EQ(dialog->GetBounds(), dialogBounds);
  EXPECT_EQ(control->GetBounds(), controlBounds);
  EXPECT_NE(terminal->Text(smallBounds.a.y + TProgram::deskTop->origin.y).find("Small"),
            std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, ResizeTest,
    ::testing::Values(ResizeCase{"three rows", {{80, 3}}}, ResizeCase{"ten by three", {{10, 3}}},
                      ResizeCase{"nothing at all", {{0, 0}}},
                      ResizeCase{"shrinking by steps", {{60, 20}, {40, 12}, {20, 6}, {10, 3}}},
                      ResizeCase{"up and down", {{10, 3}, {120, 40}, {30, 8}, {81, 26}}},
                      ResizeCase{"only narrower", {{25, 25}, {17, 25}}}),
    [](const auto& info) {
      std::string name = info.param.name;
      for (char& c : name) {
        if (c == ' ') c = '_';
      }
      return name;
    });

TEST_F(ResizeTest, ADialogTooBigForTheScreenKeepsItsSizeAndItsControlsTheirPlaces) {
  auto* dialog = new TDialog(TRect(4, 3, 44, 11), "Dialog");
  auto* control = new TView(TRect(3, 2, 30, 6));
  dialog->Insert(control);
  TProgram::deskTop->Insert(dialog);
  ResizeTo(30, 6);
  EXPECT_EQ(dialog->GetBounds(), TRect(0, 0, 40, 8));  // moved in as far as it goes
  EXPECT_EQ(control->GetBounds(), TRect(3, 2, 30, 6));
  ResizeTo(42, 25);
  EXPECT_EQ(dialog->GetBounds(), TRect(2, 3, 42, 11));
  ResizeTo(80, 25);
  EXPECT_EQ(dialog->GetBounds(), TRect(4, 3, 44, 11));
}

TEST_F(ResizeTest, AWindowPlacedOnASmallDesktopKeepsThatPlaceAsItGrows) {
  ResizeTo(40, 12);
  TWindow* window = AddWindow(TRect(4, 2, 24, 8), "Late", 1);
  ResizeTo(40, 3);
  ResizeTo(40, 12);
  EXPECT_EQ(window->GetBounds(), TRect(4, 2, 24, 8));
  ResizeTo(80, 24);
  EXPECT_EQ(window->GetBounds(), TRect(8, 4, 48, 16));  // grown in proportion, as windows do
}

TEST_F(ResizeTest, AWindowMovedWhileSmallComesBackFromItsNewPlace) {
  TWindow* window = AddWindow(TRect(40, 10, 60, 16), "Moved", 1);
  ResizeTo(40, 25);
  window->MoveTo(0, 0);
  ResizeTo(80, 25);
  EXPECT_EQ(window->GetBounds(), TRect(0, 0, 32, 6));  // its shrunk size, grown in proportion
}

}  // namespace
}  // namespace tv
