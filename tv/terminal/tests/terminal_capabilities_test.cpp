/*
 * Reads terminfo entries by type name and checks their strings, flags and expansions against known
 * values, comparing cur_term, the global curses keeps for its current terminal, before and after
 * the lookups.
 */
#include "tv/terminal/terminal_capabilities.h"

#include <curses.h>
#include <gtest/gtest.h>
#include <term.h>

namespace tv {
namespace {

// Entries read by type name: strings without their padding, flags, colours; the terminal
// set up before is still the current one afterwards.
TEST(TerminalCapabilitiesTest, ReadsAnEntryByTypeWithoutPadding) {
  TERMINAL* const before = cur_term;
  const std::optional<TerminalCapabilities> vt100 = TerminalCapabilities::OfType("vt100");
  ASSERT_TRUE(vt100);
  EXPECT_EQ(vt100->cursorAddress.find("$<"), std::string::npos) << vt100->cursorAddress;
  // The arguments count from zero and the sequence from one, so row 4, column 9 gives 5;10.
  EXPECT_EQ(Expand(vt100->cursorAddress, 4, 9), "\x1b[5;10H");
  EXPECT_EQ(vt100->exitAttributeMode, "\x1b[m\x0f");
  EXPECT_FALSE(vt100->HasColours());
  EXPECT_TRUE(vt100->eatNewlineGlitch);
  EXPECT_FALSE(vt100->backColorErase);

  const std::optional<TerminalCapabilities> console = TerminalCapabilities::OfType("linux");
  ASSERT_TRUE(console);
  EXPECT_TRUE(console->HasColours());
  EXPECT_EQ(console->maxColors, 8);
  EXPECT_TRUE(console->backColorErase);
  // ANSI foreground codes start at 30, so colour 3 gives 33.
  EXPECT_EQ(Expand(console->setAForeground, 3), "\x1b[33m");
  EXPECT_EQ(console->cursorVisible, "\x1b[?25h\x1b[?8c");
  EXPECT_EQ(cur_term, before);
}

TEST(TerminalCapabilitiesTest, AnUnknownTypeHasNone) {
  TERMINAL* const before = cur_term;
  EXPECT_FALSE(TerminalCapabilities::OfType("no-such-terminal-type"));
  // A failed lookup must leave the current terminal alone too.
  EXPECT_EQ(cur_term, before);
  EXPECT_EQ(Expand("", 1, 2), "");
}

}  // namespace
}  // namespace tv
