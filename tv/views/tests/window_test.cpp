// Moving, sizing, zooming, closing and selecting windows with the keyboard and the mouse.
#include "tv/views/window.h"

#include <gtest/gtest.h>

#include "tv/testing/test_program.h"

namespace tv {
namespace {

class WindowTest : public testing::ProgramTest {
 protected:
  void SendCommand(TView* target, uint16_t command) {
    TEvent event = TEvent::Command(command);
    target->HandleEvent(event);
  }
};

struct KeyDragCase {
  const char* name;
  std::vector<std::pair<KeyCode, uint16_t>> keys;  // the last one ends the drag
  TRect expected;
};

class KeyboardDragTest : public WindowTest, public ::testing::WithParamInterface<KeyDragCase> {};

TEST_P(KeyboardDragTest, ResizeCommandMovesAndSizesWithTheKeyboard) {
  TWindow* window = AddWindow(TRect(10, 5, 30, 12));
  for (auto [code, shift] : GetParam().keys) terminal->PushKey(code, shift);
  SendCommand(window, cmResize);
  EXPECT_EQ(window->GetBounds(), GetParam().expected);
  EXPECT_FALSE(window->GetState(sfDragging));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyboardDragTest,
    ::testing::Values(
        KeyDragCase{
            "Move", {{kbRight, 0}, {kbRight, 0}, {kbDown, 0}, {kbEnter, 0}}, TRect(12, 6, 32, 13)},
        KeyDragCase{"Grow",
                    {{kbRight, kbLeftShift},
                     {kbRight, kbLeftShift},
                     {kbDown, kbRightShift},
                     {kbUp, 0},
                     {kbEnter, 0}},
                    TRect(10, 4, 32, 12)},
        KeyDragCase{
            "EscRestores", {{kbLeft, 0}, {kbLeft, kbLeftShift}, {kbEsc, 0}}, TRect(10, 5, 30, 12)},
        KeyDragCase{"NeverSmallerThanTheMinimum",
                    {{kbLeft, kbLeftShift},
                     {kbLeft, kbLeftShift},
                     {kbLeft, kbLeftShift},
                     {kbLeft, kbLeftShift},
                     {kbLeft, kbLeftShift},
                     {kbUp, kbLeftShift},
                     {kbUp, kbLeftShift},
                     {kbEnter, 0}},
                    TRect(10, 5, 26, 11)},
        KeyDragCase{
            "TopStaysOnTheDesktop", {{kbPgUp, 0}, {kbUp, 0}, {kbEnter, 0}}, TRect(10, 0, 30, 7)},
        KeyDragCase{"HomeAndEnd", {{kbEnd, 0}, {kbEnter, 0}}, TRect(60, 5, 80, 12)}),
    [](const ::testing::TestParamInfo<KeyDragCase>& info) { return info.param.name; });

TEST_F(WindowTest, DraggingTheTopFrameRowMovesTheWindow) {
  TWindow* window = AddWindow(TRect(10, 5, 30, 12));
  terminal->PushMouse(15, 5, mbLeftButton);
  terminal->PushMouse(20, 7, mbLeftButton);
  terminal->PushMouse(25, 9, mbLeftButton);
  terminal->PushMouse(25, 9, 0);
  RunScript();
  EXPECT_EQ(window->GetBounds(), TRect(20, 9, 40, 16));
}

TEST_F(WindowTest, DraggingTheBottomRightCornerSizesTheWindow) {
  TWindow* window = AddWindow(TRect(10, 5, 30, 12));
  terminal->PushMouse(29, 11, mbLeftButton);
  terminal->PushMouse(34, 14, mbLeftButton);
  terminal->PushMouse(34, 14, 0);
  RunScript();
  EXPECT_EQ(window->GetBounds(), TRect(10, 5, 35, 15));
}

TEST_F(WindowTest, TheFirstClickOnAPassiveWindowOnlySelectsIt) {
  TWindow* back = AddWindow(TRect(0, 0, 20, 8));
  TWindow* front = AddWindow(TRect(40, 0, 60, 8));
  terminal->PushClick(3, 0);  // where the close icon of an active window would be
  RunScript();
  EXPECT_TRUE(TProgram::deskTop->Contains(back));
  EXPECT_EQ(TProgram::deskTop->Current(), back);
  EXPECT_EQ(TProgram::deskTop->First(), back);
  EXPECT_FALSE(front->GetState(sfActive));
}

TEST_F(WindowTest, ZoomFillsTheOwnerAndRestores) {
  TWindow* window = AddWindow(TRect(10, 5, 30, 12));
  window->Zoom();
  EXPECT_EQ(window->GetBounds(), TProgram::deskTop->GetExtent());
  window->Zoom();
  EXPECT_EQ(window->GetBounds(), TRect(10, 5, 30, 12));

  // The zoom icon and a double click on the top row do the same.
  terminal->PushClick(26, 5);
  RunScript();
  EXPECT_EQ(window->GetBounds(), TProgram::deskTop->GetExtent());
  terminal->PushDoubleClick(40, 0);
  RunScript();
  EXPECT_EQ(window->GetBounds(), TRect(10, 5, 30, 12));
}

// A window made on the whole desktop has its own bounds to zoom back to, not the minimum size.
TEST_F(WindowTest, ZoomingAWindowThatFillsTheDesktopChangesNothing) {
  const TRect whole = TProgram::deskTop->GetExtent();
  TWindow* window = AddWindow(whole);
  SendCommand(window, cmZoom);
  EXPECT_EQ(window->GetBounds(), whole);
  const TPoint zoomIcon = TProgram::deskTop->MakeGlobal(TPoint{whole.b.x - 5, whole.a.y});
  terminal->PushClick(zoomIcon.x, zoomIcon.y);
  RunScript();
  EXPECT_EQ(window->GetBounds(), whole);

  // Sized down by the user, it zooms between the desktop and that size.
  const TRect smaller(5, 3, 45, 15);
  window->Locate(smaller);
  SendCommand(window, cmZoom);
  EXPECT_EQ(window->GetBounds(), whole);
  SendCommand(window, cmZoom);
  EXPECT_EQ(window->GetBounds(), smaller);
}

// A window that may refuse to close.
class Guarded : public TWindow {
 public:
  Guarded(const TRect& bounds, bool& destroyed)
      : TWindow(bounds, "Guarded", wnNoNumber), destroyed_(destroyed) {}
  ~Guarded() override { destroyed_ = true; }
  bool Valid(uint16_t command) override { return command != cmClose || mayClose; }
  bool mayClose = false;

 private:
  bool& destroyed_;
};

TEST_F(WindowTest, CloseAsksValidFirst) {
  bool destroyed = false;
  auto* window = new Guarded(TRect(10, 5, 30, 12), destroyed);
  TProgram::deskTop->Insert(window);
  SendCommand(window, cmClose);
  EXPECT_FALSE(destroyed);
  window->mayClose = true;
  terminal->PushClick(13, 5);  // the close icon
  RunScript();
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(TProgram::deskTop->Current(), nullptr);
  EXPECT_FALSE(TView::CommandEnabled(cmClose));
}

TEST_F(WindowTest, ReleasingTheButtonAwayFromTheCloseIconKeepsTheWindow) {
  TWindow* window = AddWindow(TRect(10, 5, 30, 12));
  terminal->PushMouse(13, 5, mbLeftButton);
  terminal->PushMouse(18, 8, mbLeftButton);
  terminal->PushMouse(18, 8, 0);
  RunScript();
  EXPECT_TRUE(TProgram::deskTop->Contains(window));
}

TEST_F(WindowTest, AltNumberSelectsTheWindowWithThatNumber) {
  TWindow* one = AddWindow(TRect(0, 0, 20, 8), "One", 1);
  TWindow* two = AddWindow(TRect(10, 4, 30, 12), "Two", 2);
  ASSERT_EQ(TProgram::deskTop->Current(), two);
  terminal->PushKey(kbAlt1);
  RunScript();
  EXPECT_EQ(TProgram::deskTop->Current(), one);
  EXPECT_EQ(TProgram::deskTop->First(), one);
  terminal->PushKey(static_cast<KeyCode>(kbAlt1 + 0x100));  // Alt+2
  RunScript();
  EXPECT_EQ(TProgram::deskTop->Current(), two);
  terminal->PushKey(static_cast<KeyCode>(kbAlt1 + 0x800));  // Alt+9: no such window
  RunScript();
  EXPECT_EQ(TProgram::deskTop->Current(), two);
}

TEST_F(WindowTest, NextAndPrevCycleThroughTheWindows) {
  TWindow* a = AddWindow(TRect(0, 0, 20, 8), "A");
  TWindow* b = AddWindow(TRect(5, 2, 25, 10), "B");
  TWindow* c = AddWindow(TRect(10, 4, 30, 12), "C");
  SendCommand(TProgram::deskTop, cmNext);
  EXPECT_EQ(TProgram::deskTop->Current(), a);
  SendCommand(TProgram::deskTop, cmNext);
  EXPECT_EQ(TProgram::deskTop->Current(), b);
  SendCommand(TProgram::deskTop, cmPrev);  // b goes to the back
  EXPECT_EQ(TProgram::deskTop->Current(), a);
  EXPECT_EQ(TProgram::deskTop->SubViews()[2], b);
  EXPECT_EQ(TProgram::deskTop->SubViews()[1], c);
}

// A focusable control.
class Control : public TView {
 public:
  explicit Control(const TRect& bounds) : TView(bounds) { options |= ofSelectable; }
};

TEST_F(WindowTest, TabAndShiftTabMoveTheFocusAmongControls) {
  TWindow* window = AddWindow(TRect(0, 0, 30, 10));
  auto* first = new Control(TRect(1, 1, 10, 2));
  auto* second = new Control(TRect(1, 2, 10, 3));
  window->Insert(first);
  window->Insert(second);
  window->SelectNext(false);
  ASSERT_EQ(window->Current(), first);
  terminal->PushKey(kbTab);
  RunScript();
  EXPECT_EQ(window->Current(), second);
  terminal->PushKey(kbShiftTab);
  RunScript();
  EXPECT_EQ(window->Current(), first);
  EXPECT_TRUE(first->GetState(sfFocused));
}

// Windows closed behind a modal window (the program closes the editors of deleted files while
// a dialog runs) leave it selected and active: it is drawn as the active window and its
// list boxes keep their scroll bars. When it ends, the frontmost window left takes the focus.
TEST_F(WindowTest, WindowsClosedBehindAModalWindowLeaveItActive) {
  TWindow* back = AddWindow(TRect(0, 0, 30, 10), "Back");
  TWindow* front = AddWindow(TRect(5, 5, 40, 15), "Front");
  auto* modal = new TWindow(TRect(10, 5, 40, 12), "Modal", 0);
  terminal->WhenIdle([&] {
    front->Close();
    EXPECT_EQ(TProgram::deskTop->Current(), modal);
    EXPECT_TRUE(modal->GetState(sfSelected));
    EXPECT_TRUE(modal->GetState(sfActive));
    EXPECT_FALSE(back->GetState(sfSelected));
    modal->EndModal(cmCancel);
    terminal->PushKey(kbEsc);  // an event, so that the modal loop looks again
  });
  TProgram::deskTop->ExecView(modal);
  Destroy(modal);
  EXPECT_EQ(TProgram::deskTop->Current(), back);
  EXPECT_TRUE(back->GetState(sfActive));
}

}  // namespace
}  // namespace tv
