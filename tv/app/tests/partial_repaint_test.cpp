// Repainting only what a view marked: the views that reach into the marked cells paint there
// in the order of a full repaint, shadows included, and nothing else is drawn; moves, closes
// and state changes repaint everything. Each case compares the screen with what a full repaint
// of the same views shows.
#include <gtest/gtest.h>

#include <vector>

#include "tv/testing/test_program.h"

namespace tv {
namespace {

using testing::ProgramTest;

// Fills itself with a character that can change, and counts its drawings.
class Filler : public TView {
 public:
  Filler(const TRect& bounds, uint8_t ch) : TView(bounds), ch(ch) {}
  void Draw() override {
    ++draws;
    TDrawBuffer buffer;
    buffer.MoveChar(0, ch, MapColor(1), static_cast<size_t>(size.x));
    WriteLine(0, 0, size.x, size.y, buffer);
  }
  // Shows another character where it is.
  void Change(uint8_t newCh) {
    ch = newCh;
    DrawView();
  }

  uint8_t ch;
  int draws = 0;
};

// Two overlapping windows with a filler each; the front one's shadow falls on the back one.
// On the screen the back filler covers (2,2)-(59,19), the front window (10,4)-(40,12) and its
// filler (11,5)-(39,11).
class PartialRepaintTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    back = AddWindow(TRect(1, 1, 60, 20), "Back");
    backFiller = new Filler(TRect(1, 1, 58, 18), 'b');
    back->Insert(backFiller);
    front = AddWindow(TRect(10, 4, 40, 12), "Front");
    frontFiller = new Filler(TRect(1, 1, 29, 9), 'f');
    front->Insert(frontFiller);
    app->Repaint();
  }

  TWindow* back = nullptr;
  TWindow* front = nullptr;
  Filler* backFiller = nullptr;
  Filler* frontFiller = nullptr;
};

TEST_F(PartialRepaintTest, AViewBehindAWindowRepaintsOnlyWhereItShows) {
  const int frontDraws = frontFiller->draws;
  backFiller->Change('B');
  app->Repaint();
  EXPECT_EQ(terminal->Char(5, 3), 'B');
  EXPECT_EQ(terminal->Char(25, 8), 'f');  // the front window still covers it
  // The front window's shadow (two columns right, one row down) still darkens what is behind.
  EXPECT_EQ(terminal->Char(40, 7), 'B');
  EXPECT_EQ(terminal->Attr(40, 7), ShadowAttr);
  EXPECT_NE(terminal->Attr(42, 7), ShadowAttr);
  // The front filler reaches into the marked cells, so it painted over them again.
  EXPECT_EQ(frontFiller->draws, frontDraws + 1);
  ExpectSameAsFullRepaint();
}

TEST_F(PartialRepaintTest, AViewInFrontRepaintsWithoutTheViewsElsewhere) {
  auto* corner = new Filler(TRect(60, 18, 70, 20), 'c');
  TProgram::deskTop->Insert(corner);
  app->Repaint();
  const int backDraws = backFiller->draws;
  const int cornerDraws = corner->draws;
  frontFiller->Change('F');
  app->Repaint();
  EXPECT_EQ(terminal->Char(25, 8), 'F');
  EXPECT_EQ(corner->draws, cornerDraws);  // far from the change: not drawn
  // Beneath the change, but the front window's frame, drawn whole, covers it all.
  EXPECT_EQ(backFiller->draws, backDraws);
  ExpectSameAsFullRepaint();
}

TEST_F(PartialRepaintTest, AMovedCursorIsPlacedWithNothingRepainted) {
  frontFiller->options |= ofSelectable;
  frontFiller->Select();
  frontFiller->ShowCursor();
  app->Repaint();
  const int shown = terminal->ShowCount();
  const int draws = frontFiller->draws;
  frontFiller->SetCursor(5, 2);
  app->Repaint();
  EXPECT_TRUE(terminal->CursorVisible());
  EXPECT_EQ(terminal->CursorX(), 16);
  EXPECT_EQ(terminal->CursorY(), 7);
  EXPECT_EQ(terminal->ShowCount(), shown);
  EXPECT_EQ(frontFiller->draws, draws);
}

enum class Change {
  FrontWindowMoved,
  FrontWindowBoundsChanged,
  FrontWindowClosed,
  BackWindowBroughtToTheFront,
  FillerHidden,
  ManyViewsChanged
};

class PartialRepaintChangeTest : public PartialRepaintTest,
                                 public ::testing::WithParamInterface<Change> {
 protected:
  void Apply(Change change) {
    switch (change) {
      case Change::FrontWindowMoved:
        // Its old place shows what was beneath it; its shadow goes along.
        frontFiller->Change('F');
        front->MoveTo(40, 8);
        break;
      case Change::FrontWindowBoundsChanged:
        // As an owner that follows a resize sets them, with no move of its own.
        frontFiller->Change('F');
        front->ChangeBounds(TRect(30, 8, 70, 22));
        break;
      case Change::FrontWindowClosed:
        backFiller->Change('B');
        Destroy(front);
        break;
      case Change::BackWindowBroughtToTheFront:
        frontFiller->Change('F');
        back->Select();
        break;
      case Change::FillerHidden:
        frontFiller->Hide();
        break;
      case Change::ManyViewsChanged: {
        // More marked areas than are kept apart: they merge into one around them all.
        std::vector<Filler*> smalls;
        for (int i = 0; i < 6; ++i) {
          smalls.push_back(new Filler(TRect(2 + 9 * i, 16, 8 + 9 * i, 18), 's'));
          TProgram::deskTop->Insert(smalls.back());
        }
        app->Repaint();
        for (Filler* small : smalls) small->Change('S');
        backFiller->Change('B');
        break;
      }
    }
  }
};

TEST_P(PartialRepaintChangeTest, ShowsWhatAFullRepaintShows) {
  Apply(GetParam());
  ExpectSameAsFullRepaint();
}

INSTANTIATE_TEST_SUITE_P(Cases, PartialRepaintChangeTest,
                         ::testing::Values(Change::FrontWindowMoved,
                                           Change::FrontWindowBoundsChanged,
                                           Change::FrontWindowClosed,
                                           Change::BackWindowBroughtToTheFront,
                                           Change::FillerHidden, Change::ManyViewsChanged));

}  // namespace
}  // namespace tv
