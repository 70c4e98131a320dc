// The DOS shell: which interpreter runs (COMSPEC as a host path or a DOS name, SHELL, then
// /bin/sh), where it starts, the terminal given back with the shell's lines written first,
// and the desktop back afterwards, redrawn whole with the clock current; an interpreter that
// cannot start brings the desktop back without a message.
#include "shell/dos_shell.h"

#include <gtest/gtest.h>

#include "shell/clock_text.h"
#include "shell/tests/clock_test_support.h"

namespace qvl::testing {
namespace {

using namespace tv;

// In comspec and shell, std::nullopt leaves the variable unset, while "" sets it to an empty
// string. The table has a COMSPEC case for each, and both fall through to SHELL.
struct InterpreterCase {
  const char* name;
  std::optional<std::string> comspec;
  std::optional<std::string> shell;
  std::string interpreter;
};

class CommandInterpreterTest : public ShellTest,
                               public ::testing::WithParamInterface<InterpreterCase> {};

// Existing and being runnable are separate here: COMMAND.COM is on the drive but is not marked
// runnable, so COMSPEC naming it falls through to SHELL. /bin/sh is not marked runnable either and
// is still expected, so the last resort does not depend on that mark.
TEST_P(CommandInterpreterTest, ComspecWhenItCanRunElseShellElseBinSh) {
  const InterpreterCase& c = GetParam();
  files().PutFile("C:\\TOOLS\\SH.EXE", "a host program");
  files().PutFile("C:\\COMMAND.COM", "a DOS program");
  fake.machine.SetRunnable("/usr/bin/zsh");
  fake.machine.SetRunnable("/bin/bash");
  // Runnable programs are registered by host path, so a DOS name has to be translated before it
  // can match. Both "c:\tools\sh.exe" and "..\TOOLS\SH.EXE", taken from C:\QVLMGR, must end up as
  // /C/TOOLS/SH.EXE.
  fake.machine.SetRunnable("/C/TOOLS/SH.EXE");
  if (c.comspec) fake.environment.Set("COMSPEC", *c.comspec);
  if (c.shell) fake.environment.Set("SHELL", *c.shell);
  platform::Services services = fake.services();
  EXPECT_EQ(CommandInterpreter(services), c.interpreter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandInterpreterTest,
    ::testing::Values(
        InterpreterCase{"ComspecHostPath", "/usr/bin/zsh", "/bin/bash", "/usr/bin/zsh"},
        InterpreterCase{"ComspecDosName", "c:\\tools\\sh.exe", "/bin/bash", "/C/TOOLS/SH.EXE"},
        InterpreterCase{"ComspecRelativeDosName", "..\\TOOLS\\SH.EXE", std::nullopt,
                        "/C/TOOLS/SH.EXE"},
        InterpreterCase{"ComspecDosProgramThatCannotRun", "C:\\COMMAND.COM", "/bin/bash",
                        "/bin/bash"},
        InterpreterCase{"ComspecMissingFile", "C:\\DOS\\COMMAND.COM", "/bin/bash", "/bin/bash"},
        InterpreterCase{"ComspecEmpty", "", "/bin/bash", "/bin/bash"},
        InterpreterCase{"NoComspec", std::nullopt, "/bin/bash", "/bin/bash"},
        InterpreterCase{"ShellThatCannotRun", std::nullopt, "/bin/fish", "/bin/sh"},
        InterpreterCase{"ShellNotAHostPath", std::nullopt, "bash", "/bin/sh"},
        InterpreterCase{"Neither", std::nullopt, std::nullopt, "/bin/sh"}),
    [](const auto& info) { return std::string(info.param.name); });

// A plain TEST_F on a parameterized fixture runs once and has no parameter, so GetParam() must not
// be called here.
TEST_F(CommandInterpreterTest, StartsInTheHostDirectoryOfTheCurrentDosDirectory) {
  EXPECT_EQ(ShellDirectory(files()), "/C/QVLMGR");
  ASSERT_EQ(files().ChangeDirectory("C:\\"), platform::DosError::None);
  EXPECT_EQ(ShellDirectory(files()), "/C");
}

class DosShellTest : public ShellTest {
 protected:
  // No application is made here. Each test calls MakeApp itself, so the interpreter, the clock
  // settings and the time 13:05:29 are in place before the program starts.
  void SetUp() override {
    ShellTest::SetUp();
    fake.machine.SetRunnable("/bin/bash");
    fake.environment.Set("SHELL", "/bin/bash");
    // Refreshed every 30 seconds: only the redraw after the shell shows the time at once.
    PutRecord(kStateRecordFile, StateWithClock(kClock24Hour, kShown, "30"));
    fake.clock.SetNow(At(1993, 9, 14, 13, 5, 29));
  }
};

TEST_F(DosShellTest, HandsTheTerminalOverAndBringsTheDesktopBackWithTheClockCurrent) {
  MakeApp();
  // Starts as true so that the EXPECT_FALSE below also fails if the run callback is never called.
  bool startedDuringRun = true;
  std::string consoleAtRun;
  int showsBefore = 0;
  int showsAfter = 0;
  std::string titleAfter;
  std::string screenAfter;
  // The callback runs while the interpreter has control, the only moment at which the released
  // terminal can be observed. It also moves the clock from 13:05:29 to 13:17:44, so a time left
  // over from before the shell can be told from a current one.
  fake.machine.OnRun([&](const platform::FakeMachine::ProgramRun&) {
    startedDuringRun = terminal->Started();
    consoleAtRun = fake.console.output();
    showsBefore = terminal->ShowCount();
    // The interpreter runs for a while.
    fake.clock.SetNow(At(1993, 9, 14, 13, 17, 44));
  });
  terminal->PushKey(kbAltL);
  // Taken at the next idle moment after Alt-L, when the shell has returned and the desktop is
  // drawn again.
  WhenIdle([&] {
    showsAfter = terminal->ShowCount();
    titleAfter = terminal->RawText(0);
    screenAfter = ScreenText();
  });
  RunScript();

  // Has to be an ASSERT, because the lines below index runs()[0].
  ASSERT_EQ(fake.machine.runs().size(), 1u);
  EXPECT_EQ(fake.machine.runs()[0].hostPath, "/bin/bash");
  EXPECT_TRUE(fake.machine.runs()[0].arguments.empty());
  EXPECT_EQ(fake.machine.runs()[0].workingDirectory, "/C/QVLMGR");
  EXPECT_FALSE(startedDuringRun);
  // One start for the program itself and one when the terminal is taken back after the shell.
  EXPECT_EQ(terminal->StartCount(), 2);
  const std::string lines =
      " \n\rQuorvel 3.0a - DOS Shell\n\r\n\rType EXIT to Return to QVL...\n\r\n\r";
  // Guards the subtraction in the next line, which would wrap around if the output were shorter
  // than the expected lines. Only the end of the output is compared, so what the console received
  // earlier does not matter.
  ASSERT_GE(consoleAtRun.size(), lines.size());
  EXPECT_EQ(consoleAtRun.substr(consoleAtRun.size() - lines.size()), lines);
  EXPECT_GT(showsAfter, showsBefore);
  // The clock's text begins at column 69 of the top row, and the blanks after it are trimmed. With
  // a 30-second refresh, 13:17:44 can appear this soon only through the redraw.
  EXPECT_EQ(TrimmedRight(titleAfter.substr(69)), "13:17:44");
  EXPECT_NE(screenAfter.find("Configuration  Edit"), std::string::npos) << screenAfter;
  EXPECT_NE(screenAfter.find("Alt-X Exit"), std::string::npos) << screenAfter;
}

// The failed start is still recorded as a run, so the count of 1 shows that the interpreter was
// tried once and not retried or replaced by another.
TEST_F(DosShellTest, AnInterpreterThatCannotStartBringsTheDesktopBackWithoutAMessage) {
  fake.machine.SetRunResult("/bin/bash", platform::DosError::FileNotFound);
  MakeApp();
  // Drops what starting the program wrote, so that the search for a bell character at the end
  // covers only the shell command.
  fake.console.Clear();
  std::string screen;
  terminal->PushKey(kbAltL);
  WhenIdle([&] { screen = ScreenText(); });
  RunScript();
  EXPECT_EQ(fake.machine.runs().size(), 1u);
  EXPECT_TRUE(terminal->Started());
  EXPECT_EQ(screen.find("Error"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Alt-X Exit"), std::string::npos) << screen;
  EXPECT_EQ(fake.console.output().find('\a'), std::string::npos);
}

}  // namespace
}  // namespace qvl::testing
