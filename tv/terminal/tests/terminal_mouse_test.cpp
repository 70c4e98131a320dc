// The mouse question asked before the terminal starts.
#include "tv/terminal/terminal_mouse.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

TEST(TerminalMouse, KnownFamiliesAndTerminfoEntries) {
  EXPECT_TRUE(MouseCapableFamily("xterm-256color"));
  EXPECT_TRUE(MouseCapableFamily("tmux-256color"));
  EXPECT_FALSE(MouseCapableFamily("vt100"));
  EXPECT_TRUE(TerminalReportsMouse("xterm-256color"));
  EXPECT_FALSE(TerminalReportsMouse("vt100"));
  EXPECT_FALSE(TerminalReportsMouse("dumb"));
  EXPECT_FALSE(TerminalReportsMouse("no-such-terminal-type"));
}

}  // namespace
}  // namespace tv
