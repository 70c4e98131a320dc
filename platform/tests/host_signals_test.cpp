#include "platform/host_signals.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>

#include <cerrno>
#include <string>
#include <vector>

namespace platform::testing {
namespace {

bool Readable(int fd) {
  pollfd watched{fd, POLLIN, 0};
  return poll(&watched, 1, 0) == 1 && (watched.revents & POLLIN) != 0;
}

struct SignalCase {
  int number;
  SignalRequest request;
};

// Each caught signal, as the request it becomes.
constexpr SignalCase kCases[] = {
    {SIGHUP, SignalRequest::HangUp},    {SIGTERM, SignalRequest::Terminate},
    {SIGINT, SignalRequest::Interrupt}, {SIGQUIT, SignalRequest::Quit},
    {SIGTSTP, SignalRequest::Stop},     {SIGCONT, SignalRequest::Continue},
};

TEST(HostSignalsTest, NotesEachSignalAndWakesTheLoopUntilItIsTaken) {
  HostSignals signals;
  for (const SignalCase& c : kCases) {
    SCOPED_TRACE(c.number);
    EXPECT_FALSE(Readable(signals.WakeDescriptor()));
    ASSERT_EQ(raise(c.number), 0);  // the process goes on: the signal is only noted
    EXPECT_TRUE(Readable(signals.WakeDescriptor()));
    EXPECT_EQ(signals.Take(), c.request);
    EXPECT_EQ(signals.Take(), std::nullopt);
    EXPECT_FALSE(Readable(signals.WakeDescriptor()));
  }
}

// The loop looks for requests before and after every wait: with nothing noted that look
// reads nothing, so a byte the handlers did not write stays where it is.
TEST(HostSignalsTest, ALookWithNothingNotedLeavesThePipeAlone) {
  HostSignals signals;
  const std::string path = "/proc/self/fd/" + std::to_string(signals.WakeDescriptor());
  const int writeEnd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(writeEnd, 0) << path;
  ASSERT_EQ(write(writeEnd, "x", 1), 1);
  EXPECT_EQ(signals.Take(), std::nullopt);
  EXPECT_TRUE(Readable(signals.WakeDescriptor()));
  // A signal empties it: the wait it ends must not find the pipe readable again.
  ASSERT_EQ(raise(SIGTERM), 0);
  EXPECT_EQ(signals.Take(), SignalRequest::Terminate);
  EXPECT_FALSE(Readable(signals.WakeDescriptor()));
  close(writeEnd);
}

TEST(HostSignalsTest, GivesTheRequestsMostUrgentFirstEachOnce) {
  HostSignals signals;
  for (const int number : {SIGCONT, SIGTSTP, SIGQUIT, SIGTERM, SIGINT, SIGTERM, SIGHUP}) {
    ASSERT_EQ(raise(number), 0);
  }
  std::vector<SignalRequest> taken;
  while (auto request = signals.Take()) {
    taken.push_back(*request);
    // Whatever is left keeps the loop awake.
    EXPECT_EQ(Readable(signals.WakeDescriptor()), taken.size() < 6) << taken.size();
  }
  EXPECT_EQ(taken, (std::vector<SignalRequest>{SignalRequest::HangUp, SignalRequest::Terminate,
                                               SignalRequest::Interrupt, SignalRequest::Quit,
                                               SignalRequest::Stop, SignalRequest::Continue}));
}

void MarkingHandler(int) {}

TEST(HostSignalsTest, PutsBackTheHandlersItFound) {
  signal(SIGTERM, SIG_IGN);
  signal(SIGHUP, MarkingHandler);
  { HostSignals signals; }
  struct sigaction now {};
  sigaction(SIGTERM, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_IGN);
  sigaction(SIGHUP, nullptr, &now);
  EXPECT_EQ(now.sa_handler, MarkingHandler);
  sigaction(SIGINT, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_DFL);
  signal(SIGTERM, SIG_DFL);
  signal(SIGHUP, SIG_DFL);
}

// The child stops itself, the test sees it stopped and continues it; the child then reports
// whether the continue came back as a request (exit 1) or not (exit 0).
TEST(HostSignalsTest, StopsTheProcessUntilItIsContinued) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // A group of its own that its parent is outside of: the stop signal then stops it.
    setpgid(0, 0);
    HostSignals signals;
    signals.StopProcess();
    _exit(signals.Take().has_value() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
  ASSERT_TRUE(WIFSTOPPED(status));
  EXPECT_EQ(WSTOPSIG(status), SIGTSTP);
  ASSERT_EQ(kill(child, SIGCONT), 0);
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(HostSignalsTest, AfterAHangUpWritesToTheTerminalNoLongerWait) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const int before = fcntl(fds[1], F_GETFL);
  ASSERT_EQ(before & O_NONBLOCK, 0);
  {
    HostSignals signals({fds[1]});
    signals.StopWaitingForTerminal();
    EXPECT_NE(fcntl(fds[1], F_GETFL) & O_NONBLOCK, 0);
    // Nobody reads the pipe: once it is full a write fails instead of waiting.
    const std::vector<char> block(4096, 'x');
    ssize_t written = 0;
    do {
      written = write(fds[1], block.data(), block.size());
    } while (written > 0);
    EXPECT_EQ(errno, EAGAIN);
  }
  EXPECT_EQ(fcntl(fds[1], F_GETFL), before);
  close(fds[0]);
  close(fds[1]);
}

TEST(SignalsTest, EndsAreTheSignalsThatEndAProgramWithTheShellsStatus) {
  for (const SignalCase& c : kCases) {
    SCOPED_TRACE(c.number);
    const bool ends = c.number != SIGTSTP && c.number != SIGCONT;
    EXPECT_EQ(EndsProgram(c.request), ends);
    EXPECT_EQ(ExitStatusAfter(c.request), 128 + c.number);
  }
}

}  // namespace
}  // namespace platform::testing
