// Measures the real QVLMGR on a pseudo-terminal: the time from process start to the first full
// frame (the desktop with the Available Configurations dialog, once the output has settled),
// the write calls that took, peak resident memory, and CPU used while idle. Prints the figures.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "bench/pty_session.h"

namespace {

using std::chrono::milliseconds;

constexpr int kRuns = 21;
constexpr milliseconds kQuiet{60};

bench::PtyProgram Qvlmgr(const std::string& program, const std::string& directory,
                         const std::string& drive) {
  return {{program},
          directory,
          {{"TERM", "xterm-256color"},
           {"LANG", "C.UTF-8"},
           {"QVL_DRIVE_C", drive},
           {"QVL_CLOCK", "virtual"}}};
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
  const bench::PtyProgram qvlmgr = Qvlmgr(program, argv[2], argv[3]);
  std::vector<double> frames;
  std::vector<double> writes;
  long peakKb = 0;
  double idleCpuPercent = 0;
  for (int i = 0; i < kRuns; ++i) {
    auto session = bench::PtySession::Start(qvlmgr);
    const bench::Update frame =
        session ? session->FirstFrame("Available Configurations", kQuiet) : bench::Update{};
    if (frame.ms == 0) {
      std::fprintf(stderr, "QVLMGR did not show its first frame\n");
      return 1;
    }
    frames.push_back(frame.ms);
    writes.push_back(static_cast<double>(frame.writes));
    if (i == 0) {
      const double before = session->CpuSeconds();
      const auto idleStart = bench::Clock::now();
      std::this_thread::sleep_for(std::chrono::seconds(3));
      const double seconds = std::chrono::duration<double>(bench::Clock::now() - idleStart).count();
      idleCpuPercent = 100.0 * (session->CpuSeconds() - before) / seconds;
      peakKb = session->PeakKilobytes();
    }
  }
  const double best = *std::min_element(frames.begin(), frames.end());
  std::printf("first full frame after process start: median %.1f ms, best %.1f ms (target 10 ms)\n",
              bench::Median(frames), best);
  std::printf("write calls from start to the first full frame: median %.0f\n",
              bench::Median(writes));
  std::printf("peak resident memory: %.1f MB (target under 6 MB)\n", peakKb / 1024.0);
  std::printf("idle CPU over 3 s: %.2f %% (target under 1 %%)\n", idleCpuPercent);
  return 0;
}
