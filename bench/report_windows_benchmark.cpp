// Opening the memory map window (the report of this process in DOS terms written to
// TEMP.$$$, read back, erased, and painted) against opening the file viewer on a file of
// the report's size, on the same temporary drive in the same run; prints how many times the
// viewer's time the memory map window takes. Goal: no slower than the viewer.
//
// Also timed: the bare round trip the window cannot do without (a file of the report's size
// written as TEMP.$$$ the way the report is, read back and erased) and the report's lines
// on their own. The ratio net of the round trip says what the window's own work costs; the
// round trip over the viewer is the floor the window's ratio stays above on this file
// system. The benchmarks run in random order, repeated, and the medians are compared.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "config/file_viewer.h"
#include "platform/atomic_writer.h"
#include "platform/fake_clock.h"
#include "platform/fake_console.h"
#include "platform/fake_machine.h"
#include "platform/fake_printer.h"
#include "platform/fake_system_memory.h"
#include "platform/host_environment.h"
#include "platform/host_file_system.h"
#include "platform/host_machine_probe.h"
#include "sysinfo/memory_map.h"
#include "sysinfo/report_windows.h"
#include "tv/app/application.h"
#include "tv/terminal/memory_terminal.h"

namespace {

constexpr const char* kSameSizeFile = "C:\\SAMESIZE.TXT";
constexpr int kRepetitions = 9;
constexpr double kMinSeconds = 0.2;

// A temporary drive C, removed when the benchmark ends.
class TemporaryDrive {
 public:
  TemporaryDrive() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "report_windows_benchmark_XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
  }
  ~TemporaryDrive() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

struct Desktop {
  Desktop() : files({{'C', drive.path()}}, drive.path()), app(terminal, clock) {
    app.Init();
    probe.SetProcessSource(environment, nullptr);
    // The viewer's file: the report's own lines, so that both read the same text.
    for (const std::string& line : qvl::MemoryMapLines(probe)) report += line + "\r\n";
    std::ofstream out(drive.path() + "/SAMESIZE.TXT", std::ios::binary);
    out << report;
  }
  platform::Services services() {
    return platform::Services{files, clock, environment, console, memory, machine, printer, probe};
  }
  // Inserts and paints the window, then removes it again outside the timing.
  bool Show(benchmark::State& state, tv::TWindow* window, std::string_view text) {
    tv::TWindow* inserted = app.InsertWindow(window);
    app.Repaint();
    const bool shown = inserted != nullptr && terminal.Dump().find(text) != std::string::npos;
    state.PauseTiming();
    if (inserted != nullptr) tv::Destroy(inserted);
    app.Repaint();
    state.ResumeTiming();
    return shown;
  }

  TemporaryDrive drive;
  platform::HostFileSystem files;
  platform::FakeClock clock;
  platform::HostEnvironment environment;
  platform::FakeConsole console;
  platform::FakeSystemMemory memory;
  platform::FakeMachine machine;
  platform::FakePrinter printer;
  platform::HostMachineProbe probe;
  tv::MemoryTerminal terminal{80, 25};
  tv::TApplication app;
  std::string report;  // the report's bytes as the window writes them
};

// What the memory map window does with TEMP.$$$ apart from making the report: the same
// replacement of the file, reading it to its end, erasing it.
bool RoundTrip(platform::FileSystem& files, const std::string& text) {
  platform::Result<platform::AtomicWriter> writer = platform::AtomicWriter::Begin(
      files, qvl::kMemoryMapFileName, platform::AtomicWriter::Durability::Deferred);
  if (!writer) return false;
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  if (!writer->file().Write({bytes, text.size()})) return false;
  if (writer->Commit() != platform::DosError::None) return false;
  auto file = files.Open(qvl::kMemoryMapFileName, platform::OpenMode::Read);
  if (!file) return false;
  std::vector<uint8_t> buffer(64 * 1024);
  size_t total = 0;
  for (;;) {
    platform::Result<size_t> got = (*file)->Read(buffer);
    if (!got) return false;
    if (*got == 0) break;
    total += *got;
  }
  file->reset();
  return files.Delete(qvl::kMemoryMapFileName) == platform::DosError::None && total == text.size();
}

void BM_OpenMemoryMapWindow(benchmark::State& state) {
  Desktop desktop;
  platform::Services services = desktop.services();
  for (auto _ : state) {
    if (!desktop.Show(state, new qvl::TMemoryMapWindow(services), "Convential Memory")) {
      state.SkipWithError("the memory map window did not show the report");
      break;
    }
  }
}
BENCHMARK(BM_OpenMemoryMapWindow)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->MinTime(kMinSeconds);

void BM_OpenViewerOnAFileOfTheReportsSize(benchmark::State& state) {
  Desktop desktop;
  for (auto _ : state) {
    if (!desktop.Show(state,
                      new qvl::TFileViewWindow(kSameSizeFile, desktop.files, desktop.console),
                      "Convential Memory")) {
      state.SkipWithError("the viewer did not show the file");
      break;
    }
  }
}
BENCHMARK(BM_OpenViewerOnAFileOfTheReportsSize)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->MinTime(kMinSeconds);

void BM_ReportFileRoundTrip(benchmark::State& state) {
  Desktop desktop;
  for (auto _ : state) {
    if (!RoundTrip(desktop.files, desktop.report)) {
      state.SkipWithError("the round trip of TEMP.$$$ failed");
      break;
    }
  }
}
BENCHMARK(BM_ReportFileRoundTrip)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->MinTime(kMinSeconds);

void BM_MemoryMapLines(benchmark::State& state) {
  Desktop desktop;
  for (auto _ : state) benchmark::DoNotOptimize(qvl::MemoryMapLines(desktop.probe));
}
BENCHMARK(BM_MemoryMapLines)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->MinTime(kMinSeconds);

// The console report, with each repetition's time kept for the medians.
class TimesReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
        times[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  // The median of a benchmark's repetitions; 0 when it did not run.
  double Median(const std::string& name) {
    std::vector<double>& samples = times[name];
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    const size_t middle = samples.size() / 2;
    return samples.size() % 2 == 1 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2;
  }

 private:
  std::map<std::string, std::vector<double>> times;
};

}  // namespace

int main(int argc, char** argv) {
  // Random order unless told otherwise, so that the benchmarks see the same machine.
  std::vector<char*> arguments(argv, argv + argc);
  char interleaving[] = "--benchmark_enable_random_interleaving=true";
  arguments.insert(arguments.begin() + 1, interleaving);
  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());
  if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;
  TimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double map = reporter.Median("BM_OpenMemoryMapWindow");
  const double viewer = reporter.Median("BM_OpenViewerOnAFileOfTheReportsSize");
  const double roundTrip = reporter.Median("BM_ReportFileRoundTrip");
  const double lines = reporter.Median("BM_MemoryMapLines");
  if (map > 0 && viewer > 0) {
    std::printf("medians: memory map window %.1f us, viewer %.1f us", map, viewer);
    if (roundTrip > 0) std::printf(", TEMP.$$$ round trip %.1f us", roundTrip);
    if (lines > 0) std::printf(", the report's lines %.1f us", lines);
    std::printf(
        "\nmemory map window / viewer on a file of the report's size: %.2f (goal at most 1)",
        map / viewer);
    if (roundTrip > 0) {
      std::printf("; net of the round trip: %.2f; floor (viewer + round trip) / viewer: %.2f",
                  (map - roundTrip) / viewer, (viewer + roundTrip) / viewer);
    }
    std::printf("\n");
  }
  benchmark::Shutdown();
  return 0;
}
