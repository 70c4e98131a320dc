// Measures the real QVLMGR on a pseudo-terminal: the time from process start to the first full
// frame (the desktop with the Available Configurations dialog, once the output has settled),
// the write calls that took, peak resident memory, and CPU used while idle; and, in the same
// run, the first frame with the host examined at start-up against one on an empty machine
// profile, which has nothing to read, so that the difference is what examining the host
// costs; and the first frame with two disk images (QVL_DISK_80, QVL_DISK_81) against one
// without, so that the difference is what scanning their partition tables costs. Prints the
// figures.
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

// `machine` is QVL_MACHINE's value; empty leaves it unset (the host). `disks` are the images
// named by QVL_DISK_80 on.
bench::PtyProgram Qvlmgr(const std::string& program, const std::string& directory,
                         const std::string& drive, const std::string& machine,
                         const std::vector<std::string>& disks = {}) {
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
  for (size_t i = 0; i < disks.size(); ++i) {
    qvlmgr.environment.emplace_back("QVL_DISK_8" + std::to_string(i), disks[i]);
  }
  return qvlmgr;
}

// The first full frame of one run; with `idle`, also the CPU used over 3 s of idling after it
// and the peak resident memory.
struct Run {
  bench::Update frame;
  double idleCpuPercent = 0;
  long peakKb = 0;
};

Run RunOnce(const bench::PtyProgram& program, bool idle) {
  Run run;
  auto session = bench::PtySession::Start(program);
  if (!session) return run;
  run.frame = session->FirstFrame("Available Configurations", kQuiet);
  if (run.frame.ms > 0 && idle) {
    const double before = session->CpuSeconds();
    const auto idleStart = bench::Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(3));
    const double seconds = std::chrono::duration<double>(bench::Clock::now() - idleStart).count();
    run.idleCpuPercent = 100.0 * (session->CpuSeconds() - before) / seconds;
    run.peakKb = session->PeakKilobytes();
  }
  return run;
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

  // Two small disk images, each with a primary DOS partition.
  std::vector<std::string> disks;
  for (int i = 0; i < 2; ++i) {
    char name[] = "/tmp/qvl-disk-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) return 2;
    std::string sector(512, '\0');
    const char entry[16] = {'\x80', 1, 1, 0, 6,      15,     '\x7F', '\x7F',
                            63,     0, 0, 0, '\xC1', '\x3D', 2,      0};
    sector.replace(0x1BE, sizeof entry, entry, sizeof entry);
    sector[0x1FE] = 0x55;
    sector[0x1FF] = static_cast<char>(0xAA);
    const bool written = write(fd, sector.data(), sector.size()) == 512;
    close(fd);
    disks.push_back(name);
    if (!written) return 2;
  }
  auto removeFiles = [&] {
    unlink(emptyProfile);
    for (const std::string& disk : disks) unlink(disk.c_str());
  };

  const bench::PtyProgram host = Qvlmgr(program, argv[2], argv[3], "");
  const bench::PtyProgram plain = Qvlmgr(program, argv[2], argv[3], emptyProfile);
  const bench::PtyProgram disked = Qvlmgr(program, argv[2], argv[3], "", disks);
  std::vector<double> frames;
  std::vector<double> unexamined;
  std::vector<double> withDisks;
  std::vector<double> writes;
  Run measured;
  // Alternating, so that the series see the same state of the machine; one QVLMGR at a time
  // works on a program directory, so each run ends before the next.
  for (int i = 0; i < kRuns; ++i) {
    const Run run = RunOnce(host, i == 0);
    const Run plainRun = RunOnce(plain, false);
    const Run diskRun = RunOnce(disked, false);
    if (run.frame.ms == 0 || plainRun.frame.ms == 0 || diskRun.frame.ms == 0) {
      std::fprintf(stderr, "QVLMGR did not show its first frame\n");
      removeFiles();
      return 1;
    }
    if (i == 0) measured = run;
    frames.push_back(run.frame.ms);
    unexamined.push_back(plainRun.frame.ms);
    withDisks.push_back(diskRun.frame.ms);
    writes.push_back(static_cast<double>(run.frame.writes));
  }
  removeFiles();
  const double best = *std::min_element(frames.begin(), frames.end());
  const double median = bench::Median(frames);
  const double plainMedian = bench::Median(unexamined);
  const double disksMedian = bench::Median(withDisks);
  std::printf("first full frame after process start: median %.1f ms, best %.1f ms (target 10 ms)\n",
              median, best);
  std::printf("write calls from start to the first full frame: median %.0f\n",
              bench::Median(writes));
  std::printf(
      "first full frame on an empty machine profile: median %.1f ms; examining the host adds "
      "%.1f %% (target at most 10 %%)\n",
      plainMedian, 100.0 * (median - plainMedian) / plainMedian);
  std::printf(
      "first full frame with two disk images: median %.1f ms; scanning them adds %.1f %% "
      "(target at most 5 %%)\n",
      disksMedian, 100.0 * (disksMedian - median) / median);
  std::printf("peak resident memory: %.1f MB (target under 6 MB)\n", measured.peakKb / 1024.0);
  std::printf("idle CPU over 3 s: %.2f %% (target under 1 %%)\n", measured.idleCpuPercent);
  return 0;
}
