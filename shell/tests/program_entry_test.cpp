// The program from start to end: the start lines before the full screen, Alt+X, the
// closing banner after the screen was given back, exit code 0.
#include "shell/program_entry.h"

#include <gtest/gtest.h>

#include "shell/tests/shell_test_support.h"

namespace qvl::testing {
namespace {

// A console that notes, with each thing written, whether the full screen was running.
class WatchingConsole : public platform::Console {
 public:
  // The terminal is held by reference, so it has to outlive the console; the test declares the
  // screen first for that reason.
  explicit WatchingConsole(const tv::MemoryTerminal& terminal) : terminal_(terminal) {}

  void Write(std::string_view text) override { Note(std::string(text)); }
  void Bell() override { Note("\a"); }
  // Colours and line clears are kept as marks in the same string as the text, so one comparison
  // checks their order too.
  void SetColor(int foreground, int background) override {
    Note("<color " + std::to_string(foreground) + "," + std::to_string(background) + ">");
  }
  void ClearToEndOfLine() override { Note("<clear-eol>"); }

  std::string offScreen;  // written while the full screen was not running
  std::string onScreen;

 private:
  // Started() is asked at each write, so text goes to offScreen before the full screen starts and
  // again after it has stopped.
  void Note(const std::string& text) { (terminal_.Started() ? onScreen : offScreen) += text; }

  const tv::MemoryTerminal& terminal_;
};

using ProgramEntryTest = ShellTest;

TEST_F(ProgramEntryTest, WritesTheStartLinesRunsUntilAltXAndLeavesTheBanner) {
  tv::MemoryTerminal screen(80, 25);
  WatchingConsole console(screen);
  platform::Services services = fake.services();
  // Only the console is replaced. The other services stay the fixture's fakes, so files() still
  // shows what the run wrote.
  platform::Services watched{services.files,   services.clock,       services.environment,
                             console,          services.memory,      services.machine,
                             services.printer, services.machineProbe};
  bool sawDesktop = false;
  screen.WhenIdle([&] { screen.PushKey(tv::kbEsc); });  // the start-up selection
  screen.WhenIdle([&] {
    sawDesktop = screen.RawText(0).find("Quorvel 3.0a") == 23;
    screen.PushKey(tv::kbAltX);
  });

  EXPECT_EQ(RunQvlmgr(watched, screen, signals), 0);

  EXPECT_TRUE(sawDesktop);
  EXPECT_FALSE(screen.Started());
  EXPECT_EQ(console.onScreen, "");
  // Both off-screen stretches are joined here: four start lines, then the banner, which sets
  // colour 15 on 1 and puts back 7 on 0 at its end.
  EXPECT_EQ(console.offScreen,
            "Quorvel 3.0a\n"
            "Named boot configurations for DOS.\n"
            "\n"
            "Checking System Setup...\n"
            "<color 15,1><clear-eol>" +
                std::string(24, ' ') + "Quorvel 3.0a\n<clear-eol>" + std::string(22, ' ') +
                "Named boot configurations for DOS.\n<color 7,0>\n");
  EXPECT_TRUE(FileExists(files(), kStateRecordFile));
}

TEST_F(ProgramEntryTest, ARestartAskedForWhileRunningHappensAfterTheShutDown) {
  tv::MemoryTerminal screen(80, 25);
  bool screenStoppedAtRestart = false;
  std::string consoleAtRestart;
  // The order can only be seen at the moment of the restart, so the callback notes the screen and
  // the console output then.
  fake.machine.OnRestart([&](uint16_t) {
    screenStoppedAtRestart = !screen.Started();
    consoleAtRestart = fake.console.output();
  });
  screen.WhenIdle([&] { screen.PushKey(tv::kbEsc); });  // the start-up selection
  screen.WhenIdle([&] {
    // The request comes while the full screen is up; a restart carried out at once would leave
    // screenStoppedAtRestart false.
    fake.machine.RequestRestart(platform::kColdResetFlag);
    screen.PushKey(tv::kbAltX);
  });

  RunQvlmgr(fake.services(), screen, signals);

  EXPECT_EQ(fake.machine.restarts(), std::vector<uint16_t>{platform::kColdResetFlag});
  EXPECT_TRUE(screenStoppedAtRestart);
  // This mark ends the closing banner, so finding it shows that the banner was out before the
  // restart.
  EXPECT_NE(consoleAtRestart.find("<color 7,0>"), std::string::npos) << consoleAtRestart;
}

}  // namespace
}  // namespace qvl::testing
