// Measures the real QVLMGR on a pseudo-terminal: the time from process start to the first full
// frame (the desktop with the Available Configurations dialog, once the output has settled),
// the write calls that took, peak resident memory, and CPU used while idle; and, in the same
// run, the first frame with the host examined at start-up against one on an empty machine
// profile, which has nothing to read, so that the difference is what examining the host
// costs; and the first frame with two disk images (QVL_DISK_80, QVL_DISK_81) against one
// without, so that the difference is what scanning their partition tables costs. The three
// kinds of start run in turn in each round, in an order that rotates from round to round,
// and each difference is the median of the rounds' own differences, which the machine's
// drift between rounds does not enter. The partition scan with the two images is also timed
// in this process, as QVLMGR runs it at start-up, and put beside the first frame. Prints the
// figures.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "bench/disk_image.h"
#include "bench/pty_session.h"
#include "platform/host_machine_probe.h"
#include "sysinfo/partition_table.h"

namespace {

using std::chrono::milliseconds;

// About 80 ms a start; the rounds keep the whole benchmark under half a minute.
constexpr int kRuns = 91;
constexpr int kScanRounds = 501;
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

// The partition scan of start-up with `disks` as the images of 80h on, in microseconds: the
// median of many rounds, each with a new probe that finds the disks again.
double ScanMicroseconds(const std::vector<std::string>& disks) {
  platform::HostMachinePaths paths;
  for (size_t i = 0; i < disks.size(); ++i) {
    paths.diskImages[static_cast<uint8_t>(platform::kFirstHardDisk + i)] = disks[i];
  }
  std::vector<double> samples;
  for (int i = 0; i < kScanRounds; ++i) {
    const auto start = bench::Clock::now();
    platform::HostMachineProbe probe(paths);
    const qvl::PartitionScan scan = qvl::ScanPartitionTables(probe);
    const auto end = bench::Clock::now();
    if (scan.NoHardDisk && !disks.empty()) return 0;
    samples.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  return bench::Median(samples);
}

// The rounds' differences `later[i] - earlier[i]`: their median and the quartiles around it.
struct Difference {
  double median = 0;
  double lowerQuartile = 0;
  double upperQuartile = 0;
};

Difference PairedDifference(const std::vector<double>& later, const std::vector<double>& earlier) {
  std::vector<double> differences;
  for (size_t i = 0; i < later.size() && i < earlier.size(); ++i) {
    differences.push_back(later[i] - earlier[i]);
  }
  if (differences.empty()) return {};
  Difference result;
  result.median = bench::Median(differences);  // sorts them
  result.lowerQuartile = differences[differences.size() / 4];
  result.upperQuartile = differences[differences.size() * 3 / 4];
  return result;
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
    const std::optional<std::string> image = bench::WriteDiskImage();
    if (!image) return 2;
    disks.push_back(*image);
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
  // One QVLMGR at a time works on a program directory, so each run ends before the next.
  enum Kind { kHost, kPlain, kDisked };
  const std::array<const bench::PtyProgram*, 3> programs = {&host, &plain, &disked};
  for (int i = 0; i < kRuns; ++i) {
    std::array<Run, 3> runs;
    for (int turn = 0; turn < 3; ++turn) {
      const int kind = (i + turn) % 3;
      runs[kind] = RunOnce(*programs[kind], i == 0 && kind == kHost);
      if (runs[kind].frame.ms == 0) {
        std::fprintf(stderr, "QVLMGR did not show its first frame\n");
        removeFiles();
        return 1;
      }
    }
    if (i == 0) measured = runs[kHost];
    frames.push_back(runs[kHost].frame.ms);
    unexamined.push_back(runs[kPlain].frame.ms);
    withDisks.push_back(runs[kDisked].frame.ms);
    writes.push_back(static_cast<double>(runs[kHost].frame.writes));
  }
  const double scanWithDisks = ScanMicroseconds(disks);
  const double scanOfTheHost = ScanMicroseconds({});
  removeFiles();
  const Difference examining = PairedDifference(frames, unexamined);
  const Difference scanning = PairedDifference(withDisks, frames);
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
      "%.2f ms, %.1f %% (median of %d paired rounds, middle half %.2f to %.2f ms; target at "
      "most 10 %%)\n",
      plainMedian, examining.median, 100.0 * examining.median / plainMedian, kRuns,
      examining.lowerQuartile, examining.upperQuartile);
  std::printf(
      "first full frame with two disk images: median %.1f ms; scanning them adds %.2f ms, "
      "%.1f %% (median of %d paired rounds, middle half %.2f to %.2f ms; target at most 5 %%)\n",
      disksMedian, scanning.median, 100.0 * scanning.median / median, kRuns, scanning.lowerQuartile,
      scanning.upperQuartile);
  std::printf(
      "partition scan in this process: %.1f us with the two images, %.1f us with the host's "
      "disks alone; the scan with the images is %.2f %% of the first frame, what the images "
      "add %.2f %%\n",
      scanWithDisks, scanOfTheHost, 100.0 * scanWithDisks / (median * 1000.0),
      100.0 * (scanWithDisks - scanOfTheHost) / (median * 1000.0));
  std::printf("peak resident memory: %.1f MB (target under 6 MB)\n", measured.peakKb / 1024.0);
  std::printf("idle CPU over 3 s: %.2f %% (target under 1 %%)\n", measured.idleCpuPercent);
  return 0;
}
