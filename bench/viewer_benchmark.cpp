// The file viewer on a 10 MB text of 60-character CR LF lines: from the moment the viewer
// window is asked for (after "View File" was chosen) until its first lines are on the
// screen, that is reading the whole file, checking and inserting the window and painting.
// Goal: under 40 ms. Also paging to the end of the file once it is open.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "config/file_viewer.h"
#include "platform/fake_clock.h"
#include "platform/fake_console.h"
#include "platform/host_file_system.h"
#include "tv/app/application.h"
#include "tv/terminal/memory_terminal.h"
#include "tv/views/desktop.h"

namespace {

constexpr size_t kTextBytes = 10 * 1024 * 1024;
constexpr const char* kFileName = "C:\\BIG.TXT";

// A temporary drive C holding BIG.TXT, removed when the benchmark ends.
class SampleDrive {
 public:
  SampleDrive() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "viewer_benchmark_XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
    std::ofstream out(path_ + "/BIG.TXT", std::ios::binary);
    std::string line;
    for (size_t written = 0, n = 0; written < kTextBytes; written += line.size(), ++n) {
      line = "Line " + std::to_string(n) + " ";
      while (line.size() < 60) line += static_cast<char>('a' + line.size() % 26);
      line += "\r\n";
      out << line;
    }
  }
  ~SampleDrive() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

struct Viewer {
  Viewer() : files({{'C', drive.path()}}, drive.path()), app(terminal, clock) { app.Init(); }

  SampleDrive drive;
  platform::HostFileSystem files;
  platform::FakeConsole console;
  platform::FakeClock clock;
  tv::MemoryTerminal terminal;
  tv::TApplication app;
};

void BM_OpenViewerOn10MegabyteFile(benchmark::State& state) {
  Viewer viewer;
  for (auto _ : state) {
    tv::TWindow* window =
        viewer.app.InsertWindow(new qvl::TFileViewWindow(kFileName, viewer.files, viewer.console));
    viewer.app.Repaint();
    if (window == nullptr || viewer.terminal.Dump().find("Line 0 ") == std::string::npos) {
      state.SkipWithError("the viewer did not show the file");
      break;
    }
    state.PauseTiming();
    tv::Destroy(window);
    viewer.app.Repaint();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kTextBytes));
}
BENCHMARK(BM_OpenViewerOn10MegabyteFile)->Unit(benchmark::kMillisecond);

void BM_PageThroughTheOpenFile(benchmark::State& state) {
  Viewer viewer;
  auto* window = new qvl::TFileViewWindow(kFileName, viewer.files, viewer.console);
  viewer.app.InsertWindow(window);
  auto* view = dynamic_cast<qvl::TTextFileView*>(window->FirstThat(
      [](tv::TView* v) { return dynamic_cast<qvl::TTextFileView*>(v) != nullptr; }));
  int row = 0;
  for (auto _ : state) {
    row = (row + view->size.y) % view->limit.y;
    view->ScrollTo(0, row);
    viewer.app.Repaint();
  }
}
BENCHMARK(BM_PageThroughTheOpenFile)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
