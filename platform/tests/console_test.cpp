/*
 * Checks the bytes a console sends: the colour sequences, what HostConsole writes to a terminal
 * and to anything else, and the readable record FakeConsole keeps.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/fake_console.h"
#include "platform/host_console.h"

namespace platform {
namespace {

// PC colours hold blue in bit 0 and red in bit 2, ANSI the reverse, and 8 and above select the
// bright codes. So 9 is bright blue, 94, and 12 as a background is bright red, 101.
TEST(AnsiColorSequence, MapsThePcColoursToAnsi) {
  struct Case {
    int foreground, background;
    const char* sequence;
  };
  const Case cases[] = {
      {15, 1, "\x1b[97;44m"},  // bright white on blue
      {7, 0, "\x1b[37;40m"},   // light grey on black
      {6, 0, "\x1b[33;40m"},   // brown
      {4, 3, "\x1b[31;46m"},   // red on cyan
      {9, 12, "\x1b[94;101m"}, {8, 14, "\x1b[90;103m"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AnsiColorSequence(c.foreground, c.background), c.sequence)
        << c.foreground << "," << c.background;
  }
}

// Everything a HostConsole wrote to a pipe.
std::string WrittenBy(bool isTerminal) {
  int fds[2];
  EXPECT_EQ(pipe(fds), 0);
  {
    HostConsole console(fds[1], isTerminal);
    console.Write("Quorvel");
    console.Bell();
    console.SetColor(15, 1);
    console.ClearToEndOfLine();
    console.Write("\r\n");
  }
  // With a write end still open, read would wait for more instead of returning 0.
  close(fds[1]);
  std::string output;
  char buffer[256];
  ssize_t count;
  while ((count = read(fds[0], buffer, sizeof buffer)) > 0) output.append(buffer, count);
  close(fds[0]);
  return output;
}

TEST(HostConsole, SendsColourAndClearingOnlyToATerminal) {
  EXPECT_EQ(WrittenBy(false), "Quorvel\a\r\n");
  EXPECT_EQ(WrittenBy(true), "Quorvel\a\x1b[97;44m\x1b[K\r\n");
}

TEST(FakeConsole, RecordsEverythingReadably) {
  FakeConsole console;
  console.Write("Checking System Setup...\r\n");
  console.Bell();
  console.SetColor(15, 1);
  console.ClearToEndOfLine();
  EXPECT_EQ(console.output(), "Checking System Setup...\r\n\a<color 15,1><clear-eol>");
}

}  // namespace
}  // namespace platform
