/*
 * Checks the bytes that CursorMotion appends for a move, first against exact strings for xterm and
 * then by playing random moves into a simulated screen. In the second test the simulated cursor
 * and the CursorPlace handed to Append must describe the same state, so each round first puts the
 * screen there. The move must then end on the right cell and be no longer than a plain cursor
 * address.
 */
#include "tv/terminal/cursor_motion.h"

#include <gtest/gtest.h>

#include <random>

#include "tv/terminal/tests/vt_screen.h"

namespace tv {
namespace {

// The shortest moves where only one is shortest, on xterm.
struct MoveCase {
  CursorPlace from;
  int x;
  int y;
  const char* bytes;
};

TEST(CursorMotionTest, TakesTheShortestMove) {
  const TerminalCapabilities caps = TerminalCapabilities::OfType("xterm-256color").value();
  const CursorMotion motion(caps);
  // Coordinates count from 0 and the sequences from 1, so column 10, row 5 is ESC[6;11H. That full
  // address is expected when the third member is false, even though the target equals the start.
  // In the last case the cursor is waiting to wrap, so even its own cell takes a move: 6 bytes
  // against 7 for ESC[6;80H.
  const MoveCase cases[] = {
      {{10, 5, true, false}, 10, 5, ""},
      {{10, 5, true, false}, 11, 5, "\x1b[C"},
      {{10, 5, true, false}, 9, 5, "\b"},
      {{10, 5, true, false}, 0, 6, "\r\n"},
      {{10, 5, true, false}, 0, 5, "\r"},
      {{10, 5, true, false}, 0, 0, "\x1b[H"},
      {{10, 5, false, false}, 10, 5, "\x1b[6;11H"},
      {{79, 5, true, true}, 0, 6, "\r\n"},  // waiting at the last column
      {{79, 5, true, true}, 79, 5, "\r\x1b[80G"},
  };
  for (const MoveCase& c : cases) {
    std::string out;
    motion.Append(c.from, c.x, c.y, out);
    EXPECT_EQ(out, c.bytes) << c.from.x << "," << c.from.y << " -> " << c.x << "," << c.y;
  }
}

// Wherever it starts, waiting at the last column or not, the cursor lands where it was sent,
// on every terminal type.
TEST(CursorMotionTest, EveryMoveLandsOnItsCellAndIsNoLongerThanItsAddress) {
  for (const char* type : {"xterm-256color", "linux", "vt100", "screen", "tmux-256color"}) {
    const TerminalCapabilities caps = TerminalCapabilities::OfType(type).value();
    const CursorMotion motion(caps);
    testing::VtScreen vt(80, 25,
                         {caps.autoRightMargin, caps.eatNewlineGlitch, caps.backColorErase});
    std::mt19937 random(7);
    for (int i = 0; i < 300; ++i) {
      CursorPlace from{static_cast<int>(random() % 80), static_cast<int>(random() % 25), true,
                       random() % 4 == 0};
      // Waiting to wrap happens only at the last column, 79 here; the extra "x" fed below fills
      // that cell and brings the screen into the same state.
      if (from.pendingWrap) from.x = 79;
      vt.Feed(Expand(caps.cursorAddress, from.y, from.x) + (from.pendingWrap ? "x" : ""));
      const int x = static_cast<int>(random() % 80);
      const int y = static_cast<int>(random() % 25);
      std::string out;
      motion.Append(from, x, y, out);
      vt.Feed(out);
      ASSERT_EQ(vt.cursorX(), x) << type << " from " << from.x << "," << from.y;
      ASSERT_EQ(vt.cursorY(), y) << type << " from " << from.x << "," << from.y;
      const std::string address = x == 0 && y == 0 && !caps.cursorHome.empty()
                                      ? caps.cursorHome
                                      : Expand(caps.cursorAddress, y, x);
      EXPECT_LE(out.size(), address.size()) << type << " to " << x << "," << y;
    }
    EXPECT_TRUE(vt.errors().empty()) << type;
  }
}

}  // namespace
}  // namespace tv
