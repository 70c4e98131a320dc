// The start-up examination on its own: the host's machine probe and, for comparison, a
// shipped machine profile, each writing CMOS.DAT and SYSINFO.DAT into the current
// directory's in-memory drive. Also the start-up's scan of the partition tables on the host
// with two disk images (QVL_DISK_80 and QVL_DISK_81) and without; with --first_frame_ms=<ms>
// (startup_bench's first full frame) the two images' scan is also printed as a share of it.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench/disk_image.h"
#include "core/records.h"
#include "platform/described_machine.h"
#include "platform/fake_file_system.h"
#include "platform/host_machine_probe.h"
#include "platform/host_text_file.h"
#include "sysinfo/machine_profile.h"
#include "sysinfo/partition_table.h"
#include "sysinfo/system_information.h"

namespace {

void BM_ExamineTheHost(benchmark::State& state) {
  if (!qvl::RegisterRecordTypes()) state.SkipWithError("record types");
  for (auto _ : state) {
    platform::FakeFileSystem files;
    // A new probe each time: nothing the host reported is kept from the last round.
    platform::HostMachineProbe host;
    benchmark::DoNotOptimize(qvl::ExamineMachine(files, host, 0));
  }
}
BENCHMARK(BM_ExamineTheHost)->Unit(benchmark::kMicrosecond);

void BM_ExamineAProfile(benchmark::State& state) {
  if (!qvl::RegisterRecordTypes()) state.SkipWithError("record types");
  std::string reason;
  std::optional<std::string> text =
      platform::ReadHostTextFile(QVL_MACHINES_DIR "/ps2_model80.machine", reason);
  if (!text) {
    state.SkipWithError(reason.c_str());
    return;
  }
  const qvl::ParsedProfile parsed = qvl::ParseMachineProfile(*text);
  for (auto _ : state) {
    platform::FakeFileSystem files;
    platform::DescribedMachine machine(parsed.description);
    benchmark::DoNotOptimize(qvl::ExamineMachine(files, machine, 0));
  }
}
BENCHMARK(BM_ExamineAProfile)->Unit(benchmark::kMicrosecond);

// Two disk image files of one sector, each with a primary DOS partition; removed at the end.
class TwoDiskImages {
 public:
  TwoDiskImages() {
    for (uint8_t drive : {uint8_t{0x80}, uint8_t{0x81}}) {
      const std::optional<std::string> image = bench::WriteDiskImage();
      if (!image) std::abort();
      images_[drive] = *image;
    }
  }
  ~TwoDiskImages() {
    for (const auto& [drive, path] : images_) unlink(path.c_str());
  }
  const std::map<uint8_t, std::string>& images() const { return images_; }

 private:
  std::map<uint8_t, std::string> images_;
};

// As at start-up: a new probe, which finds the disks, and the scan of drives 80h to 99h.
void ScanOnce(benchmark::State& state, const std::map<uint8_t, std::string>& images) {
  platform::HostMachinePaths paths;
  paths.diskImages = images;
  platform::HostMachineProbe host(paths);
  const qvl::PartitionScan scan = qvl::ScanPartitionTables(host);
  if (!images.empty() && scan.NoHardDisk) state.SkipWithError("the images did not answer");
  benchmark::DoNotOptimize(scan);
}

void BM_ScanPartitionTablesWithTwoDiskImages(benchmark::State& state) {
  const TwoDiskImages disks;
  for (auto _ : state) ScanOnce(state, disks.images());
}
BENCHMARK(BM_ScanPartitionTablesWithTwoDiskImages)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->MinTime(0.2);

void BM_ScanPartitionTablesOfTheHostAlone(benchmark::State& state) {
  for (auto _ : state) ScanOnce(state, {});
}
BENCHMARK(BM_ScanPartitionTablesOfTheHostAlone)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->MinTime(0.2);

// The console report, with the repetitions of each benchmark kept for their medians.
class TimesReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
        times_[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  // The median of a benchmark's repetitions; 0 when it did not run.
  double Median(const std::string& name) {
    std::vector<double>& samples = times_[name];
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    const size_t middle = samples.size() / 2;
    return samples.size() % 2 == 1 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2;
  }

 private:
  std::map<std::string, std::vector<double>> times_;
};

}  // namespace

int main(int argc, char** argv) {
  // Our own flag is taken out before the benchmark library sees the arguments; the
  // benchmarks run in random order unless told otherwise, so that they see the same machine.
  double firstFrameMs = 0;
  char interleaving[] = "--benchmark_enable_random_interleaving=true";
  std::vector<char*> arguments;
  constexpr std::string_view kFirstFrame = "--first_frame_ms=";
  for (int i = 0; i < argc; ++i) {
    if (std::string_view(argv[i]).starts_with(kFirstFrame)) {
      firstFrameMs = std::atof(argv[i] + kFirstFrame.size());
    } else {
      arguments.push_back(argv[i]);
    }
    if (i == 0) arguments.push_back(interleaving);
  }
  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());
  if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;
  TimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double withImages = reporter.Median("BM_ScanPartitionTablesWithTwoDiskImages");
  const double hostAlone = reporter.Median("BM_ScanPartitionTablesOfTheHostAlone");
  if (withImages > 0 && hostAlone > 0) {
    std::printf(
        "partition scan with two disk images: median %.1f us; the host's disks alone %.1f us; "
        "the images add %.1f us\n",
        withImages, hostAlone, withImages - hostAlone);
    if (firstFrameMs > 0) {
      const double frameUs = firstFrameMs * 1000.0;
      std::printf(
          "of a first full frame of %.1f ms: the scan with the images %.2f %%, what the images "
          "add %.2f %% (goal at most 5 %%)\n",
          firstFrameMs, 100.0 * withImages / frameUs, 100.0 * (withImages - hostAlone) / frameUs);
    }
  }
  benchmark::Shutdown();
  return 0;
}
