// Measures what the real QVLMGR costs while it sits idle on its desktop with the clock on the
// title row: terminal writes (bursts of output) and bytes per second, how often the process
// wakes (voluntary context switches), and CPU use, with the clock refreshed every second and
// every 59 seconds (set in QVLMGR.CFG before the start). Prints the figures.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <thread>

#include "core/config_state.h"
#include "core/record_file.h"
#include "core/record_types.h"
#include "platform/host_file_system.h"

namespace {

using Clock = std::chrono::steady_clock;

// Reads what the program writes until `marker` appears or `timeout` passes.
bool ReadUntil(int master, const std::string& marker, std::chrono::milliseconds timeout) {
  // Keeps everything read so far and searches all of it, so a marker split between two reads is
  // still found.
  std::string output;
  const auto deadline = Clock::now() + timeout;
  char buffer[8192];
  while (output.find(marker) == std::string::npos) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // The cast drops fractions, so less than 1 ms left counts as the timeout.
    if (left.count() <= 0) return false;
    pollfd fd{master, POLLIN, 0};
    // A poll that times out or is interrupted goes back to the deadline check above.
    if (poll(&fd, 1, static_cast<int>(left.count())) <= 0) continue;
    const ssize_t count = read(master, buffer, sizeof buffer);
    // On Linux, reading the master fails once the program has closed its terminal, so a program
    // that exits early ends the wait before the timeout.
    if (count <= 0) return false;
    output.append(buffer, static_cast<size_t>(count));
  }
  return true;
}

// Nanoseconds the process has run on a processor.
long long CpuNanoseconds(pid_t pid) {
  std::ifstream schedstat("/proc/" + std::to_string(pid) + "/schedstat");
  // Stays -1 when the file cannot be opened.
  long long running = -1;
  schedstat >> running;
  return running;
}

long long VoluntarySwitches(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    // The match must be at the start of the line, which passes over "nonvoluntary_ctxt_switches:".
    // The label is 24 characters long, and atoll skips the blanks after it.
    if (line.rfind("voluntary_ctxt_switches:", 0) == 0) return std::atoll(line.c_str() + 24);
  }
  return -1;
}

// Totals over one window; RunOnce divides them by `seconds` to get rates. cpuPercent is a share of
// one processor.
struct Idle {
  int bursts = 0;
  long long bytes = 0;
  long long wakes = 0;
  double cpuPercent = 0;
  double seconds = 0;
};

// Output during `window`: a burst is output after at least 100 ms of silence.
Idle MeasureIdle(int master, pid_t pid, std::chrono::seconds window) {
  Idle idle;
  const long long cpuBefore = CpuNanoseconds(pid);
  const long long wakesBefore = VoluntarySwitches(pid);
  const auto start = Clock::now();
  const auto end = start + window;
  // The clock's zero, long past, so the first output in the window starts a burst.
  auto lastOutput = Clock::time_point{};
  char buffer[8192];
  for (auto now = Clock::now(); now < end; now = Clock::now()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now);
    pollfd fd{master, POLLIN, 0};
    // With 0.4 ms left the cast gives 0 and poll would return at once, again and again; the extra
    // millisecond lets it sleep to the end.
    if (poll(&fd, 1, static_cast<int>(left.count()) + 1) <= 0) continue;
    const ssize_t count = read(master, buffer, sizeof buffer);
    if (count <= 0) break;
    const auto at = Clock::now();
    // Output at 0, 60 and 120 ms is one burst, since each gap is under 100 ms; more at 1000 ms
    // starts a second.
    if (at - lastOutput > std::chrono::milliseconds(100)) ++idle.bursts;
    lastOutput = at;
    idle.bytes += count;
  }
  // The time really spent, which differs from `window` when the last poll overruns or the program
  // ends early.
  idle.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  idle.cpuPercent =
      100.0 * static_cast<double>(CpuNanoseconds(pid) - cpuBefore) / 1e9 / idle.seconds;
  idle.wakes = VoluntarySwitches(pid) - wakesBefore;
  return idle;
}

// Starts from the default settings, so whatever else QVLMGR.CFG held is replaced.
bool WriteClockSettings(const std::string& programDirectory, const std::string& drive,
                        const std::string& refresh) {
  platform::HostFileSystem files({{'C', drive}}, programDirectory);
  qvl::TConfigState state = qvl::DefaultConfigState();
  state.SetClockUpdateText(refresh);
  return qvl::WriteRecordFile(files, "QVLMGR.CFG", state) == platform::DosError::None;
}

bool RunOnce(const std::string& program, const std::string& directory, const std::string& drive,
             const std::string& refresh, std::chrono::seconds window) {
  if (!WriteClockSettings(directory, drive, refresh)) {
    std::fprintf(stderr, "QVLMGR.CFG could not be written\n");
    return false;
  }
  int master = -1;
  winsize size{25, 80, 0, 0};
  const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  if (pid < 0) return false;
  // The child leaves through _exit, so it never runs the parent's exit handlers or flushes its
  // copied output buffers.
  if (pid == 0) {
    if (chdir(directory.c_str()) != 0) _exit(127);
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    setenv("QVL_DRIVE_C", drive.c_str(), 1);
    setenv("QVL_CLOCK", "virtual", 1);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  bool ok = ReadUntil(master, "Exit", std::chrono::seconds(10));
  if (ok) {
    // Closes the start-up selection, then lets the screen settle.
    ok = write(master, "\x1b", 1) == 1;
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    char buffer[8192];
    pollfd fd{master, POLLIN, 0};
    // Empties what is already waiting without blocking, so that start-up output is not counted as
    // idle output.
    while (poll(&fd, 1, 0) > 0 && read(master, buffer, sizeof buffer) > 0) {
    }
  }
  if (ok) {
    const Idle idle = MeasureIdle(master, pid, window);
    std::printf(
        "refresh %2s s, idle %.0f s: %.2f terminal writes/s (%.1f a minute), %.0f bytes/s, "
        "%.2f wakes/s, CPU %.3f %%\n",
        refresh.c_str(), idle.seconds, idle.bursts / idle.seconds, idle.bursts * 60 / idle.seconds,
        static_cast<double>(idle.bytes) / idle.seconds,
        static_cast<double>(idle.wakes) / idle.seconds, idle.cpuPercent);
  }
  // From here on the steps run even after a failure, so the child is always reaped and the
  // terminal closed. Escape followed by x is how a terminal sends Alt+X.
  if (write(master, "\x1bx", 2) != 2) kill(pid, SIGTERM);
  // The marker is not expected to appear: this reads on until the program closes its terminal or 2
  // s pass, so that its last output cannot block it.
  ReadUntil(master, "\x01never", std::chrono::milliseconds(2000));
  int status = 0;
  // Zero means the child is still running; it is then killed and waited for.
  if (waitpid(pid, &status, WNOHANG) == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  close(master);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr,
                 "usage: %s <QVLMGR> <program directory> <drive C: root> [seconds at refresh 1] "
                 "[seconds at refresh 59]\n",
                 argv[0]);
    return 2;
  }
  char program[PATH_MAX];
  // The child changes directory before execl, so a relative path has to be made absolute here.
  if (realpath(argv[1], program) == nullptr) {
    std::fprintf(stderr, "%s not found\n", argv[1]);
    return 2;
  }
  if (!qvl::RegisterRecordTypes()) return 1;
  const std::chrono::seconds fast(argc > 4 ? std::atoi(argv[4]) : 10);
  // 121 s holds at least two refreshes 59 s apart (2 x 59 = 118).
  const std::chrono::seconds slow(argc > 5 ? std::atoi(argv[5]) : 121);
  // The slow run is skipped when the fast one fails.
  const bool ok = RunOnce(program, argv[2], argv[3], "1", fast) &&
                  RunOnce(program, argv[2], argv[3], "59", slow);
  // The drive is left with the default settings.
  WriteClockSettings(argv[2], argv[3], "1");
  return ok ? 0 : 1;
}
