/*
 * Runs real shells and small programs through the host machine and checks what comes back: an exit
 * status, an error when the program cannot start, or a status above 128 after a signal. Most tests
 * share a fixture with a temporary directory and fake environment and console. The restart tests
 * build their own machine in a child process, because a restart ends the process, and pass the
 * results back through files. The last test uses the fake machine to check how pending restart
 * requests are handled.
 */
#include "platform/host_machine.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/fake_console.h"
#include "platform/fake_environment.h"
#include "platform/fake_machine.h"
#include "platform/host_console.h"
#include "platform/tests/temp_dir.h"

namespace platform::testing {
namespace {

// A file that cannot be opened gives an empty string, so a missing file and an empty one look the
// same to the caller.
std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class HostMachineTest : public ::testing::Test {
 protected:
  TempDir temp;
  FakeEnvironment environment;
  FakeConsole console;
  // Must stay below the environment and the console: members are built in declaration order, and
  // this one is built from both.
  HostMachine machine{environment, console};
};

TEST_F(HostMachineTest, GivesTheExitStatusOfTheProgram) {
  Result<int> ok = machine.RunProgram("/bin/true", {}, "");
  ASSERT_TRUE(ok.ok());
  EXPECT_EQ(*ok, 0);
  Result<int> three = machine.RunProgram("/bin/sh", {"-c", "exit 3"}, "");
  ASSERT_TRUE(three.ok());
  EXPECT_EQ(*three, 3);
}

TEST_F(HostMachineTest, PassesEachArgumentAsItIsInTheWorkingDirectoryWithTheEnvironment) {
  environment.Set("CACHE_NOTE", "from the environment");
  // The printf format is reused for each argument, so every value ends in a bar. With "sh -c", the
  // word after the script ("name") becomes $0, which leaves two counted arguments: "a b" and
  // "$HOME;*".
  const std::string script =
      "printf '%s|' \"$#\" \"$1\" \"$2\" \"$(pwd)\" \"$CACHE_NOTE\" > out.txt";
  // Quotes, blanks and shell characters reach the program untouched: no shell reads them.
  Result<int> run =
      machine.RunProgram("/bin/sh", {"-c", script, "name", "a b", "$HOME;*"}, temp.path());
  ASSERT_TRUE(run.ok());
  EXPECT_EQ(*run, 0);
  // The temporary path is resolved first because pwd in the started shell may print it without
  // symbolic links.
  const std::string expected = "2|a b|$HOME;*|" + std::filesystem::canonical(temp.path()).string() +
                               "|from the environment|";
  EXPECT_EQ(ReadText(temp.path() + "/out.txt"), expected);
}

TEST_F(HostMachineTest, AProgramThatCannotStartIsAnError) {
  const std::string notExecutable = temp.path() + "/plain.txt";
  std::ofstream(notExecutable) << "echo not a program";
  struct Case {
    std::string path;
    std::string directory;
    DosError error;
  };
  // The last case names a program that can run, so its error can only come from the working
  // directory.
  const Case cases[] = {
      {temp.path() + "/missing", "", DosError::FileNotFound},
      {notExecutable, "", DosError::AccessDenied},
      {temp.path(), "", DosError::AccessDenied},
      {"/bin/true", temp.path() + "/no-such-directory", DosError::FileNotFound},
  };
  for (const Case& c : cases) {
    Result<int> run = machine.RunProgram(c.path, {}, c.directory);
    EXPECT_FALSE(run.ok()) << c.path << " in " << c.directory;
    EXPECT_EQ(run.error(), c.error) << c.path << " in " << c.directory;
  }
}

TEST_F(HostMachineTest, CanRunOnlyExecutableRegularFiles) {
  const std::string plain = temp.path() + "/plain.txt";
  std::ofstream(plain) << "echo not a program";
  const std::string script = temp.path() + "/run.sh";
  std::ofstream(script) << "#!/bin/sh\nexit 0\n";
  // A file written through a stream has no execute bit, which is why the plain file is refused and
  // this one needs the permission set.
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  EXPECT_TRUE(machine.CanRun("/bin/sh"));
  EXPECT_TRUE(machine.CanRun(script));
  EXPECT_FALSE(machine.CanRun(plain));
  // A directory usually carries execute bits too, so checking the permission alone would wrongly
  // accept it.
  EXPECT_FALSE(machine.CanRun(temp.path()));
  EXPECT_FALSE(machine.CanRun(temp.path() + "/missing"));
  EXPECT_FALSE(machine.CanRun(""));
}

TEST_F(HostMachineTest, ASignalEndingTheProgramGivesItsNumberAbove128) {
  // $$ is the shell's own process number, so the shell ends itself. SIGTERM is 15 on Linux, which
  // gives 143.
  Result<int> run = machine.RunProgram("/bin/sh", {"-c", "kill -TERM $$"}, "");
  ASSERT_TRUE(run.ok());
  EXPECT_EQ(*run, 128 + SIGTERM);
}

TEST_F(HostMachineTest, InterruptsFromTheTerminalAreForTheProgramAlone) {
  // Ctrl-C in the terminal reaches this process too; the program sends it here itself.
  Result<int> run = machine.RunProgram("/bin/sh", {"-c", "kill -INT $PPID; exit 7"}, "");
  // Reaching this line shows that the interrupt did not end the test process, and status 7 shows
  // that the shell ran on to its own exit.
  ASSERT_TRUE(run.ok());
  EXPECT_EQ(*run, 7);
  // signal() returns the handler that was set before, so this one call checks that interrupts are
  // no longer ignored after the run and also sets the default.
  EXPECT_NE(signal(SIGINT, SIG_DFL), SIG_IGN);
}

TEST_F(HostMachineTest, WaitsTheGivenTime) {
  const auto start = std::chrono::steady_clock::now();
  machine.Wait(std::chrono::milliseconds(20));
  // Only the lower bound is checked, as a busy system may wake the process later.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(20));
}

TEST(RestartModeName, WarmOnlyForTheWarmFlag) {
  EXPECT_EQ(RestartModeName(kWarmResetFlag), "warm");
  EXPECT_EQ(RestartModeName(kColdResetFlag), "cold");
  EXPECT_EQ(RestartModeName(0x4321), "cold");
}

// The restart ends the process, so it runs in a child process of the test.
class HostRestartTest : public ::testing::Test {
 protected:
  // A console writing to a file the parent reads back.
  std::string RestartAndCollectOutput(uint16_t resetFlag, int expectedExitCode) {
    const std::string outputPath = temp.path() + "/console.txt";
    // The child opens the file with O_TRUNC, so each call collects only its own output. The empty
    // pattern accepts anything on standard error, and the check fails if Restart returns instead
    // of exiting.
    EXPECT_EXIT(
        {
          const int fd = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
          HostConsole console(fd, false);
          HostMachine machine(environment, console);
          machine.Restart(resetFlag);
        },
        ::testing::ExitedWithCode(expectedExitCode), "");
    return ReadText(outputPath);
  }

  TempDir temp;
  FakeEnvironment environment;
};

TEST_F(HostRestartTest, RunsTheRestartCommandWithTheModeInItsEnvironment) {
  const std::string modeFile = temp.path() + "/mode.txt";
  // An old value is set first to show that the restart's own mode replaces it in the command's
  // environment.
  environment.Set("QVL_REBOOT_MODE", "stale");
  environment.Set("QVL_REBOOT", "printf '%s' \"$QVL_REBOOT_MODE\" > '" + modeFile + "'");
  struct Case {
    uint16_t flag;
    std::string mode;
  };
  for (const Case& c : {Case{kWarmResetFlag, "warm"}, Case{kColdResetFlag, "cold"}}) {
    EXPECT_EQ(RestartAndCollectOutput(c.flag, 0), "");
    EXPECT_EQ(ReadText(modeFile), c.mode);
  }
}

TEST_F(HostRestartTest, WithoutARestartCommandItOnlySaysTheMachineMustBeRestarted) {
  EXPECT_EQ(RestartAndCollectOutput(kWarmResetFlag, 0), std::string(kRestartNeededLine) + "\n");
  // An empty command counts as none, with the same line printed as when the variable is unset.
  environment.Set("QVL_REBOOT", "");
  EXPECT_EQ(RestartAndCollectOutput(kColdResetFlag, 0), std::string(kRestartNeededLine) + "\n");
}

TEST(MachineRequests, RestartIfRequestedRestartsWithTheLastRequestOnly) {
  FakeMachine machine;
  // With nothing requested yet, this call must leave the list of restarts empty.
  machine.RestartIfRequested();
  EXPECT_TRUE(machine.restarts().empty());
  machine.RequestRestart(kColdResetFlag);
  machine.RequestRestart(kWarmResetFlag);
  EXPECT_EQ(machine.RequestedRestart(), kWarmResetFlag);
  machine.RestartIfRequested();
  EXPECT_EQ(machine.restarts(), std::vector<uint16_t>{kWarmResetFlag});
}

}  // namespace
}  // namespace platform::testing
