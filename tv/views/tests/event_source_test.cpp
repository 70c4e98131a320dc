// Turning terminal input into events: keys, mouse presses, double clicks, the button swap,
// wheel steps and auto repeat, timed by the fake clock.
#include "tv/views/event_source.h"

#include <gtest/gtest.h>

#include "platform/fake_clock.h"

namespace tv {
namespace {

class EventSourceTest : public ::testing::Test {
 protected:
  // Both settings are globals that tests change. Restoring them here rather than at the end of a
  // test keeps one test from affecting the next, even when an ASSERT leaves the test early.
  ~EventSourceTest() override {
    DoubleDelay = 8;
    MouseReverse = false;
  }

  // Feeds the source one mouse state: a position and the buttons held there. The result of
  // Translate goes into produced, so a test that expects no event must look there and not at the
  // returned event.
  TEvent Mouse(int x, int y, uint8_t buttons) {
    TerminalInput input;
    input.kind = TerminalInput::Kind::Mouse;
    input.x = x;
    input.y = y;
    input.buttons = buttons;
    TEvent event;
    produced = source.Translate(input, event);
    return event;
  }
  // Returns the press, since that is the event that carries doubleClick. The release is needed so
  // that the next Click counts as a new press.
  TEvent Click(int x, int y) {
    TEvent down = Mouse(x, y, mbLeftButton);
    Mouse(x, y, 0);
    return down;
  }
  // Tests count in timer ticks, the unit of DoubleDelay, and kTimerTick converts them to what the
  // clock expects.
  void WaitTicks(int ticks) { clock.AdvanceTicks(kTimerTick * ticks); }

  // Must stay declared before source, which is constructed from it.
  platform::FakeClock clock;
  TEventSource source{clock};
  bool produced = false;
};

TEST_F(EventSourceTest, KeysCarryCodeCharacterScanCodeAndShiftState) {
  // The kind is left at its default, which Translate takes as a key.
  TerminalInput input;
  input.keyCode = 0x1E41;
  input.charCode = 'A';
  input.shiftState = kbLeftShift;
  TEvent event;
  ASSERT_TRUE(source.Translate(input, event));
  EXPECT_EQ(event.what, evKeyDown);
  EXPECT_EQ(event.keyDown.keyCode, 0x1E41);
  EXPECT_EQ(event.keyDown.charCode, 'A');
  // The input has no scan code set here; the value is the high byte of the key code 0x1E41.
  EXPECT_EQ(event.keyDown.scanCode, 0x1E);
  EXPECT_EQ(event.keyDown.controlKeyState, kbLeftShift);
}

TEST_F(EventSourceTest, PressMoveAndReleaseBecomeTheirEvents) {
  TEvent down = Mouse(3, 4, mbLeftButton);
  EXPECT_EQ(down.what, evMouseDown);
  EXPECT_EQ(down.mouse.where, TPoint(3, 4));
  EXPECT_EQ(down.mouse.buttons, mbLeft);
  EXPECT_EQ(Mouse(5, 4, mbLeftButton).what, evMouseMove);
  Mouse(5, 4, mbLeftButton);
  EXPECT_FALSE(produced);  // nothing changed
  TEvent up = Mouse(5, 4, 0);
  EXPECT_EQ(up.what, evMouseUp);
  EXPECT_EQ(up.mouse.buttons, 0);
}

struct ClickCase {
  const char* name;
  int ticksBetween;
  TPoint second;
  uint16_t doubleDelay;
  bool isDouble;
};

class DoubleClickTest : public EventSourceTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(DoubleClickTest, ASecondPressSoonAtThePlaceIsADoubleClick) {
  DoubleDelay = GetParam().doubleDelay;
  EXPECT_FALSE(Click(10, 5).mouse.doubleClick);
  // Click does not advance the clock, so this wait is the whole time between the two presses.
  WaitTicks(GetParam().ticksBetween);
  EXPECT_EQ(Click(GetParam().second.x, GetParam().second.y).mouse.doubleClick, GetParam().isDouble);
}

// The limit is inclusive: with a delay of 8, a press after 8 ticks still pairs and one after 9
// does not. One column away is already another place.
INSTANTIATE_TEST_SUITE_P(Cases, DoubleClickTest,
                         ::testing::Values(ClickCase{"Quick", 3, {10, 5}, 8, true},
                                           ClickCase{"AtTheLimit", 8, {10, 5}, 8, true},
                                           ClickCase{"TooSlow", 9, {10, 5}, 8, false},
                                           ClickCase{"ElsewhereOnTheScreen", 1, {11, 5}, 8, false},
                                           ClickCase{"ShorterDelay", 3, {10, 5}, 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A press that completed a double click cannot begin another, so quick presses alternate: single,
// double, single, double.
TEST_F(EventSourceTest, AThirdQuickPressStartsAfresh) {
  Click(1, 1);
  EXPECT_TRUE(Click(1, 1).mouse.doubleClick);
  EXPECT_FALSE(Click(1, 1).mouse.doubleClick);
  EXPECT_TRUE(Click(1, 1).mouse.doubleClick);
}

TEST_F(EventSourceTest, MouseReverseSwapsLeftAndRight) {
  MouseReverse = true;
  EXPECT_EQ(Mouse(0, 0, mbLeftButton).mouse.buttons, mbRight);
  // Each release makes the next call a fresh press instead of a change to buttons already held.
  Mouse(0, 0, 0);
  EXPECT_EQ(Mouse(0, 0, mbRightButton | mbMiddleButton).mouse.buttons, mbLeft | mbMiddle);
  Mouse(0, 0, 0);
  MouseReverse = false;
  EXPECT_EQ(Mouse(0, 0, mbLeftButton).mouse.buttons, mbLeft);
}

TEST_F(EventSourceTest, AHeldButtonRepeatsAfterTheDelayThenEveryTick) {
  EXPECT_FALSE(source.AutoRepeatTimeout().has_value());
  Mouse(4, 4, mbLeftButton);
  TEvent event;
  EXPECT_FALSE(source.TakeAutoEvent(event));
  ASSERT_TRUE(source.AutoRepeatTimeout().has_value());
  EXPECT_EQ(source.AutoRepeatTimeout()->count(), 440);  // 8 ticks, rounded up

  WaitTicks(8);
  ASSERT_TRUE(source.TakeAutoEvent(event));
  EXPECT_EQ(event.what, evMouseAuto);
  EXPECT_EQ(event.mouse.where, TPoint(4, 4));
  // After the first repeat the wait drops from the initial 8 ticks to one, and asking again within
  // that tick yields nothing.
  EXPECT_EQ(source.AutoRepeatTimeout()->count(), 55);
  EXPECT_FALSE(source.TakeAutoEvent(event));
  WaitTicks(1);
  EXPECT_TRUE(source.TakeAutoEvent(event));

  // Releasing ends the repeat: even ten ticks later there is no event, and no timeout is left to
  // wait for.
  Mouse(4, 4, 0);
  WaitTicks(10);
  EXPECT_FALSE(source.TakeAutoEvent(event));
  EXPECT_FALSE(source.AutoRepeatTimeout().has_value());
}

TEST_F(EventSourceTest, WheelStepsBecomeWheelEvents) {
  TerminalInput input;
  input.kind = TerminalInput::Kind::Mouse;
  input.x = 7;
  input.y = 8;
  input.wheel = -1;
  TEvent event;
  ASSERT_TRUE(source.Translate(input, event));
  EXPECT_EQ(event.what, evMouseWheel);
  EXPECT_EQ(event.mouse.wheel, -1);
  EXPECT_EQ(event.mouse.where, TPoint(7, 8));
  // The wheel event lies within the evMouse mask, so code that tests for mouse events in general
  // also sees it.
  EXPECT_NE(event.what & evMouse, 0);
}

}  // namespace
}  // namespace tv
