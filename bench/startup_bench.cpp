// Measures the real QVLMGR on a pseudo-terminal: the time from process start to the first full
// frame (the desktop with the Available Configurations dialog, once the output has settled),
// the write calls that took, peak resident memory, and CPU used while idle; and, in the same
// run, the first frame with the host examined at start-up against one on an empty machine
// profile, which has nothing to read, so that the difference is what examining the host
// costs. Prints the figures.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "bench/pty_session.h"

namespace {

using std::chrono::milliseconds;

constexpr int kRuns = 21;
constexpr milliseconds kQuiet{60};

// `machine` is QVL_MACHINE's value; empty leaves it unset (the host).
bench::PtyProgram Qvlmgr(const std::string& program, const std::string& directory,
                         const std::string& drive, const std::string& machine) {
  bench::PtyProgram qvlmgr;
  qvlmgr.argv = {program};
  qvlmgr.directory = directory;
  qvlmgr.environment = {{"TERM", "xterm-256color"},
                        {"LANG", "C.UTF-8"},
                        {"QVL_DRIVE_C", drive},
                        {"QVL_CLOCK", "virtual"}};
  if (machine.empty()) {
    qvlmgr.unset.push_back("QVL_MACHINE");
  } else {
    qvlmgr.environment.emplace_back("QVL_MACHINE", machine);
  }
  return qvlmgr;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s <QVLMGR> <program directory> <drive C: root>\n", argv[0]);
    return 2;
  }
  // The program is started from its own directory, so a relative path would miss it.
  char program[PATH_MAX];
  if (realpath(argv[1], program) == nullptr) {
    std::fprintf(stderr, "%s not found\n", argv[1]);
    return 2;
  }
  // A profile that describes nothing: no memory, no CMOS, no service answers.
  char emptyProfile[] = "/tmp/qvl-empty-XXXXXX";
  const int profileFd = mkstemp(emptyProfile);
  if (profileFd < 0) return 2;
  close(profileFd);

  const bench::PtyProgram host = Qvlmgr(program, argv[2], argv[3], "");
  const bench::PtyProgram plain = Qvlmgr(program, argv[2], argv[3], emptyProfile);
  std::vector<double> frames;
  std::vector<double> unexamined;
  std::vector<double> writes;
  long peakKb = 0;
  double idleCpuPercent = 0;
  // Alternating, so that both series see the same state of the machine.
  // One QVLMGR at a time works on a program directory: each session ends before the next.
  for (int i = 0; i < kRuns; ++i) {
    bench::Update frame;
    {
      auto session = bench::PtySession::Start(host);
      if (session) frame = session->FirstFrame("Available Configurations", kQuiet);
      if (session && frame.ms > 0 && i == 0) {
        const double before = session->CpuSeconds();
        const auto idleStart = bench::Clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(3));
        const double seconds =
            std::chrono::duration<double>(bench::Clock::now() - idleStart).count();
        idleCpuPercent = 100.0 * (session->CpuSeconds() - before) / seconds;
        peakKb = session->PeakKilobytes();
      }
    }
    bench::Update plainFrame;
    {
      auto session = bench::PtySession::Start(plain);
      if (session) plainFrame = session->FirstFrame("Available Configurations", kQuiet);
    }
    if (frame.ms == 0 || plainFrame.ms == 0) {
      std::fprintf(stderr, "QVLMGR did not show its first frame\n");
      unlink(emptyProfile);
      return 1;
    }
    frames.push_back(frame.ms);
    unexamined.push_back(plainFrame.ms);
    writes.push_back(static_cast<double>(frame.writes));
  }
  unlink(emptyProfile);
  const double best = *std::min_element(frames.begin(), frames.end());
  const double median = bench::Median(frames);
  const double plainMedian = bench::Median(unexamined);
  std::printf("first full frame after process start: median %.1f ms, best %.1f ms (target 10 ms)\n",
              median, best);
  std::printf("write calls from start to the first full frame: median %.0f\n",
              bench::Median(writes));
  std::printf(
      "first full frame on an empty machine profile: median %.1f ms; examining the host adds "
      "%.1f %% (target at most 10 %%)\n",
      plainMedian, 100.0 * (median - plainMedian) / plainMedian);
  std::printf("peak resident memory: %.1f MB (target under 6 MB)\n", peakKb / 1024.0);
  std::printf("idle CPU over 3 s: %.2f %% (target under 1 %%)\n", idleCpuPercent);
  return 0;
}
