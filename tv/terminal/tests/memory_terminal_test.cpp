// The memory terminal's input script and its reading back of the screen.
#include "tv/terminal/memory_terminal.h"

#include <gtest/gtest.h>

#include <vector>

namespace tv {
namespace {

using std::chrono::milliseconds;

// PushText queues one report per character, and each Wait takes the oldest. The last poll shows
// that nothing extra was queued.
TEST(MemoryTerminalTest, TextIsTypedWithTheClassicKeyCodes) {
  MemoryTerminal terminal;
  terminal.PushText("aA1 \r\x1b");
  struct Expected {
    KeyCode code;
    uint8_t ch;
    uint16_t shift;
  };
  const std::vector<Expected> expected{{0x1E61, 'a', 0},   {0x1E41, 'A', kbLeftShift},
                                       {0x0231, '1', 0},   {kbSpace, ' ', 0},
                                       {kbEnter, 0x0D, 0}, {kbEsc, 0x1B, 0}};
  for (const Expected& key : expected) {
    const std::optional<TerminalInput> input = terminal.Wait(milliseconds(0));
    ASSERT_TRUE(input);
    EXPECT_EQ(input->keyCode, key.code);
    EXPECT_EQ(input->charCode, key.ch);
    EXPECT_EQ(input->shiftState, key.shift);
  }
  EXPECT_FALSE(terminal.Wait(milliseconds(0)));
}

// Each wait with a non-zero or no limit finds no input and runs one action. The first action
// pushes nothing, so even the wait without limit returns empty; the second pushes F1, which the
// same wait then returns.
TEST(MemoryTerminalTest, ActionsRunOnlyOnRealWaitsOnePerWait) {
  MemoryTerminal terminal;
  int ran = 0;
  terminal.WhenIdle([&] { ++ran; });
  terminal.WhenIdle([&] {
    ++ran;
    terminal.PushKey(kbF1);
  });
  EXPECT_FALSE(terminal.Wait(milliseconds(0)));  // a poll runs nothing
  EXPECT_EQ(ran, 0);
  EXPECT_FALSE(terminal.Wait(std::nullopt));
  EXPECT_EQ(ran, 1);
  const std::optional<TerminalInput> input = terminal.Wait(milliseconds(500));
  ASSERT_TRUE(input);
  EXPECT_EQ(input->keyCode, kbF1);
  EXPECT_EQ(ran, 2);
  // Nothing left: a timed wait returns at once, after telling the test how long it was.
  std::vector<milliseconds> timeouts;
  terminal.OnTimedWait([&](milliseconds timeout) { timeouts.push_back(timeout); });
  EXPECT_FALSE(terminal.Wait(milliseconds(300)));
  EXPECT_EQ(timeouts, std::vector<milliseconds>{milliseconds(300)});
}

// With neither input nor an action left, an unlimited wait could never end, so it aborts instead
// of hanging the test. EXPECT_DEATH runs it in a child process and looks for the message in its
// error output.
TEST(MemoryTerminalDeathTest, AWaitForeverWithNothingLeftAbortsWithTheScreen) {
  MemoryTerminal terminal(10, 2);
  EXPECT_DEATH(terminal.Wait(std::nullopt), "script has none left");
}

TEST(MemoryTerminalTest, TheScreenReadsBackAsUtf8OrRawBytes) {
  MemoryTerminal terminal(4, 2);
  ScreenImage image;
  image.Resize(4, 2);
  // A cell is a code page 437 character and its attribute. 0xB0 is the light shade, so RawText
  // gives that byte and Text gives U+2591 in UTF-8.
  image.At(0, 0) = Cell{0xB0, 0x71};
  image.At(1, 0) = Cell{'x', 0x1F};
  terminal.Show(image);
  terminal.SetCursor(1, 1, true, true);
  EXPECT_EQ(terminal.RawText(0), "\xB0x  ");
  EXPECT_EQ(terminal.Text(0), "\u2591x  ");
  EXPECT_EQ(terminal.Dump(), "\u2591x  \n    \n");
  EXPECT_EQ(terminal.Attr(1, 0), 0x1F);
  EXPECT_EQ(terminal.Char(0, 0), 0xB0);
  EXPECT_EQ(terminal.Char(9, 9), 0);  // outside: nothing, no crash
  EXPECT_EQ(terminal.ShowCount(), 1);
  EXPECT_TRUE(terminal.CursorVisible());
  EXPECT_TRUE(terminal.CursorBlock());
  EXPECT_EQ(terminal.CursorY(), 1);
}

TEST(MemoryTerminalTest, AResizeReportChangesTheSizeWhenRead) {
  MemoryTerminal terminal(80, 25);
  terminal.PushResize(40, 10);
  // Pushing the report alone changes nothing; the new size takes effect when Wait hands the report
  // over, so size and report agree for the reader.
  EXPECT_EQ(terminal.Width(), 80);
  const std::optional<TerminalInput> input = terminal.Wait(milliseconds(0));
  ASSERT_TRUE(input);
  EXPECT_EQ(input->kind, TerminalInput::Kind::Resize);
  EXPECT_EQ(terminal.Width(), 40);
  EXPECT_EQ(terminal.Height(), 10);
}

}  // namespace
}  // namespace tv
