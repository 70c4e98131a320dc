// Opening the memory map window (the report of this process in DOS terms written to
// TEMP.$$$, read back, erased, and painted) against opening the file viewer on a file of
// the report's size, on the same temporary drive in the same run; prints how many times the
// viewer's time the memory map window takes. Goal: no slower than the viewer.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "config/file_viewer.h"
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
    std::ofstream out(drive.path() + "/SAMESIZE.TXT", std::ios::binary);
    for (const std::string& line : qvl::MemoryMapLines(probe)) out << line << "\r\n";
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
};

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
BENCHMARK(BM_OpenMemoryMapWindow)->Unit(benchmark::kMicrosecond);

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
BENCHMARK(BM_OpenViewerOnAFileOfTheReportsSize)->Unit(benchmark::kMicrosecond);

// The console report, with each benchmark's time kept for the ratio.
class TimesReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration)
        times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto map = reporter.times.find("BM_OpenMemoryMapWindow");
  const auto viewer = reporter.times.find("BM_OpenViewerOnAFileOfTheReportsSize");
  if (map != reporter.times.end() && viewer != reporter.times.end() && viewer->second > 0) {
    std::printf(
        "memory map window / viewer on a file of the report's size: %.2f (goal at most 1)\n",
        map->second / viewer->second);
  }
  benchmark::Shutdown();
  return 0;
}
