/*
 * Forks a child onto a pseudo-terminal, decodes what it writes, and turns byte arrival times and
 * /proc counters into the cost of each update. Control goes down from the public calls through
 * ReadUntilQuiet to ReadSome, which alone reads the master and moves the arrival time, screen and
 * byte total together. Type and Resize drain old output, take the counters, act, and report
 * differences; FirstFrame reports totals since the start, so it belongs before other input. Output
 * is read only while one of these calls runs.
 */
#include "bench/pty_session.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

namespace bench {

namespace {

using std::chrono::milliseconds;

double MillisecondsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// Rounded up, so 0.4 ms left gives 1 and poll sleeps instead of spinning through the last
// fraction. A deadline already past gives 0, because a negative timeout would make poll wait
// forever.
int MillisecondsLeft(Clock::time_point until) {
  const auto left = std::chrono::ceil<milliseconds>(until - Clock::now()).count();
  return static_cast<int>(std::max<long long>(left, 0));
}

// A field of /proc/<pid>/<file> written as "name: value" or "name:\tvalue".
long ProcField(pid_t pid, const char* file, const std::string& name) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/" + file);
  for (std::string line; std::getline(in, line);) {
    // The match is anchored at the line's start and includes the colon; atol skips the blank or
    // tab after it. A missing file or field gives -1.
    if (line.rfind(name + ":", 0) == 0) return std::atol(line.c_str() + name.size() + 1);
  }
  return -1;
}

}  // namespace

std::unique_ptr<PtySession> PtySession::Start(const PtyProgram& program) {
  int master = -1;
  winsize size{};
  size.ws_col = static_cast<unsigned short>(program.width);
  size.ws_row = static_cast<unsigned short>(program.height);
  // Taken before the fork, so that creating and loading the process counts towards the first
  // frame.
  const Clock::time_point started = Clock::now();
  const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  if (pid < 0) return nullptr;
  if (pid == 0) {
    // The child leaves with _exit, so the parent's copied stdio buffers and exit handlers do not
    // run twice. A failed chdir or execv still yields a session in the parent; it shows only as a
    // marker that never comes.
    if (!program.directory.empty() && chdir(program.directory.c_str()) != 0) _exit(127);
    // Removal comes first, so a name in both lists ends up with the value given.
    for (const std::string& name : program.unset) unsetenv(name.c_str());
    for (const auto& [name, value] : program.environment) setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> argv;
    for (const std::string& argument : program.argv)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  return std::unique_ptr<PtySession>(
      new PtySession(master, pid, started, program.width, program.height));
}

// The terminal it plays is an xterm: automatic margins that wait at the last column, erases in
// the current background.
PtySession::PtySession(int master, pid_t pid, Clock::time_point started, int width, int height)
    : master_(master), pid_(pid), started_(started), screen_(width, height, {true, true, true}) {}

PtySession::~PtySession() {
  kill(pid_, SIGTERM);
  for (int i = 0; i < 50; ++i) {
    // A program blocked on a full terminal buffer could not finish exiting, so its output is taken
    // on each of the 50 rounds, about half a second in all.
    Drain(milliseconds(0));
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      close(master_);
      return;
    }
    std::this_thread::sleep_for(milliseconds(10));
  }
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  close(master_);
}

bool PtySession::ReadSome(int timeoutMs) {
  pollfd fd{master_, POLLIN, 0};
  // Timeout, poll error and a read that fails because the program's side is closed all return
  // false, so callers check the clock themselves.
  if (poll(&fd, 1, timeoutMs) <= 0) return false;
  char buffer[65536];
  const ssize_t count = read(master_, buffer, sizeof buffer);
  if (count <= 0) return false;
  arrived_ = Clock::now();
  screen_.Feed(std::string_view(buffer, static_cast<size_t>(count)));
  bytes_ += static_cast<size_t>(count);
  return true;
}

// Without needOutput, `last` must come in as the start of the quiet spell. Each read restarts the
// spell: with quiet at 50 ms and output at 3 and 40 ms, it returns at about 90 with `last` at 40.
// The 5 seconds limit only the wait for the first output.
bool PtySession::ReadUntilQuiet(milliseconds quiet, bool needOutput, Clock::time_point& last) {
  if (needOutput) {
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(5);
    for (;;) {
      if (ReadSome(MillisecondsLeft(deadline))) break;
      if (Clock::now() >= deadline) return false;
    }
    last = arrived_;
  }
  for (;;) {
    if (ReadSome(MillisecondsLeft(last + quiet))) {
      last = arrived_;
    } else if (Clock::now() >= last + quiet) {
      return true;
    }
  }
}

Update PtySession::FirstFrame(std::string_view marker, milliseconds quiet) {
  // Counted from the program's start, not from this call.
  const Clock::time_point deadline = started_ + std::chrono::seconds(10);
  Clock::time_point last = started_;
  while (!screen_.Contains(marker)) {
    if (Clock::now() >= deadline) return {};
    if (ReadSome(MillisecondsLeft(deadline))) last = arrived_;
  }
  ReadUntilQuiet(quiet, false, last);
  return {MillisecondsBetween(started_, last), bytes_, WriteCalls(), RunMs()};
}

Update PtySession::Type(std::string_view bytes, milliseconds quiet) {
  // Leftover output is taken before the counters are read, so it is not charged to this key.
  Drain(milliseconds(0));
  const size_t bytesBefore = bytes_;
  const long writesBefore = WriteCalls();
  const double runBefore = RunMs();
  const Clock::time_point sent = Clock::now();
  if (write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) return {};
  Clock::time_point last = sent;
  if (!ReadUntilQuiet(quiet, true, last)) return {};
  return {MillisecondsBetween(sent, last), bytes_ - bytesBefore, WriteCalls() - writesBefore,
          RunMs() - runBefore};
}

Update PtySession::Resize(int width, int height, milliseconds quiet) {
  Drain(milliseconds(0));
  const size_t bytesBefore = bytes_;
  const long writesBefore = WriteCalls();
  const double runBefore = RunMs();
  // The decoder changes size before the program is told, so the redraw is decoded at the new
  // dimensions.
  screen_.Resize(width, height);
  winsize size{};
  size.ws_col = static_cast<unsigned short>(width);
  size.ws_row = static_cast<unsigned short>(height);
  const Clock::time_point sent = Clock::now();
  if (ioctl(master_, TIOCSWINSZ, &size) != 0) return {};
  Clock::time_point last = sent;
  if (!ReadUntilQuiet(quiet, true, last)) return {};
  return {MillisecondsBetween(sent, last), bytes_ - bytesBefore, WriteCalls() - writesBefore,
          RunMs() - runBefore};
}

void PtySession::Send(std::string_view bytes) {
  Drain(milliseconds(0));
  if (write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) return;
}

bool PtySession::WaitFor(std::string_view marker, milliseconds timeout) {
  const Clock::time_point deadline = Clock::now() + timeout;
  // The screen is checked before reading, so a marker left from earlier succeeds at once.
  while (!screen_.Contains(marker)) {
    if (Clock::now() >= deadline) return false;
    ReadSome(MillisecondsLeft(deadline));
  }
  return true;
}

void PtySession::Drain(milliseconds quiet) {
  // With quiet at 0 the spell is already over, so this reads until poll finds nothing waiting.
  Clock::time_point last = Clock::now();
  ReadUntilQuiet(quiet, false, last);
}

std::string PtySession::ScreenText() const {
  std::string text;
  for (int y = 0; y < screen_.height(); ++y) text += screen_.Row(y) + "\n";
  return text;
}

long PtySession::WriteCalls() const {
  return ProcField(pid_, "io", "syscw");
}

// The first field of schedstat: nanoseconds on a processor.
double PtySession::RunMs() const {
  std::ifstream in("/proc/" + std::to_string(pid_) + "/schedstat");
  long long nanoseconds = 0;
  in >> nanoseconds;
  return static_cast<double>(nanoseconds) / 1e6;
}

long PtySession::PeakKilobytes() const {
  return ProcField(pid_, "status", "VmHWM");
}

double PtySession::CpuSeconds() const {
  std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
  const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // Fields after the command name: the state is the first, utime the 12th, stime the 13th.
  size_t position = text.rfind(')');
  // The command name may itself hold blanks and parentheses, so fields are counted from the last
  // one.
  if (position == std::string::npos) return -1;
  std::vector<long> fields;
  // Skips the parenthesis and the blank. The state letter converts to 0 but keeps its place, which
  // puts the 12th field at index 11.
  for (position += 2; position < text.size();) {
    const size_t next = text.find(' ', position);
    fields.push_back(std::atol(text.c_str() + position));
    if (next == std::string::npos) break;
    position = next + 1;
  }
  if (fields.size() < 13) return -1;
  return static_cast<double>(fields[11] + fields[12]) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double Median(std::vector<double>& samples) {
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  const size_t middle = samples.size() / 2;
  // For 1, 2, 4, 9 the middle is 2, giving (2 + 4) / 2 = 3.
  return samples.size() % 2 == 1 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2;
}

}  // namespace bench
