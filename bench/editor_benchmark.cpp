// The editor window on a 10 MB text of 60-character CR LF lines. Goals: from the command to
// the first lines on the screen (reading the file into the buffer pool, checking and
// inserting the window, painting) under 35 ms; a keystroke or a page move at the end of the
// file, painted, under 1 ms; "Search again" across the whole text under 50 ms; and the
// process's memory growth with the file open under twice the file's size plus 5 MB (the
// within_goal counter is 1 when it is).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/fake_clock.h"
#include "platform/host_file_system.h"
#include "shell/editor_windows.h"
#include "tv/app/application.h"
#include "tv/editor/edit_window.h"
#include "tv/editor/editor.h"
#include "tv/terminal/memory_terminal.h"
#include "tv/views/desktop.h"

namespace {

constexpr size_t kTextBytes = 10 * 1024 * 1024;
constexpr uint64_t kPoolParagraphs = 64 * 1024 * 1024 / 16;
constexpr const char* kFileName = "C:\\BIG.TXT";
constexpr const char* kFirstLine = "Line 0 ";
constexpr const char* kNeedle = "NEEDLE";

// A temporary drive C holding BIG.TXT, written line by line so that the benchmark itself
// never holds the text; removed when the benchmark ends.
class SampleDrive {
 public:
  SampleDrive() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "editor_benchmark_XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
    std::ofstream out(path_ + "/BIG.TXT", std::ios::binary);
    std::string line;
    size_t written = 0;
    for (size_t n = 0; written < kTextBytes; written += line.size(), ++n) {
      line = "Line " + std::to_string(n) + " ";
      while (line.size() < 60) line += static_cast<char>('a' + line.size() % 26);
      line += "\r\n";
      out << line;
    }
    out << "the last line holds the " << kNeedle << "\r\n";
    size_ = written;
  }
  ~SampleDrive() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }
  const std::string& path() const { return path_; }
  size_t size() const { return size_; }

 private:
  std::string path_;
  size_t size_ = 0;
};

struct Editing {
  Editing() : files({{'C', drive.path()}}, drive.path()), app(terminal, clock) {
    app.Init();
    qvl::SetUpEditorBuffers(files, kPoolParagraphs);
  }
  ~Editing() { qvl::ReleaseEditorBuffers(); }

  // The window on BIG.TXT, open and painted; null when it could not be opened.
  tv::TEditWindow* Open() {
    tv::TEditWindow* window = qvl::OpenEditorWindow(kFileName, true);
    app.Repaint();
    if (window == nullptr || terminal.Dump().find(kFirstLine) == std::string::npos) return nullptr;
    return window;
  }
  void Key(tv::KeyCode key) {
    tv::TEvent event = tv::TEvent::Key(key);
    app.HandleEvent(event);
    app.Repaint();
  }

  SampleDrive drive;
  platform::HostFileSystem files;
  platform::FakeClock clock;
  tv::MemoryTerminal terminal;
  tv::TApplication app;
};

// Resident memory now, from /proc, and the peak so far, in bytes.
size_t ResidentBytes() {
  long pages = 0;
  long resident = 0;
  FILE* statm = std::fopen("/proc/self/statm", "r");
  if (statm == nullptr) return 0;
  const int read = std::fscanf(statm, "%ld %ld", &pages, &resident);
  std::fclose(statm);
  return read == 2 ? static_cast<size_t>(resident) * static_cast<size_t>(sysconf(_SC_PAGESIZE)) : 0;
}

size_t PeakResidentBytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<size_t>(usage.ru_maxrss) * 1024;
}

// First, so that no earlier benchmark has raised the process's peak.
void BM_PeakMemoryWithTheFileOpen(benchmark::State& state) {
  for (auto _ : state) {
    const size_t before = ResidentBytes();
    Editing editing;
    if (editing.Open() == nullptr) {
      state.SkipWithError("the editor did not show the file");
      break;
    }
    const size_t growth = PeakResidentBytes() - before;
    const size_t goal = 2 * editing.drive.size() + 5 * 1024 * 1024;
    state.counters["peak_growth_MB"] = static_cast<double>(growth) / (1024.0 * 1024.0);
    state.counters["goal_MB"] = static_cast<double>(goal) / (1024.0 * 1024.0);
    state.counters["within_goal"] = growth < goal ? 1 : 0;
  }
}
BENCHMARK(BM_PeakMemoryWithTheFileOpen)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_OpenEditorOn10MegabyteFile(benchmark::State& state) {
  Editing editing;
  for (auto _ : state) {
    tv::TEditWindow* window = editing.Open();
    if (window == nullptr) {
      state.SkipWithError("the editor did not show the file");
      break;
    }
    state.PauseTiming();
    tv::Destroy(window);
    editing.app.Repaint();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * editing.drive.size()));
}
BENCHMARK(BM_OpenEditorOn10MegabyteFile)->Unit(benchmark::kMillisecond);

// Lines of 60 characters typed at the end of the text, each keystroke painted.
void BM_TypeAtTheEnd(benchmark::State& state) {
  Editing editing;
  if (editing.Open() == nullptr) {
    state.SkipWithError("the editor did not show the file");
    return;
  }
  editing.Key(tv::kbCtrlPgDn);
  int column = 0;
  for (auto _ : state) {
    editing.Key(column == 60 ? tv::kbEnter : static_cast<tv::KeyCode>(0x2D78));  // 'x'
    column = column == 60 ? 0 : column + 1;
  }
}
BENCHMARK(BM_TypeAtTheEnd)->Unit(benchmark::kMicrosecond);

// Page up and page down near the end, each move painted.
void BM_PageMoveAtTheEnd(benchmark::State& state) {
  Editing editing;
  if (editing.Open() == nullptr) {
    state.SkipWithError("the editor did not show the file");
    return;
  }
  editing.Key(tv::kbCtrlPgDn);
  editing.Key(tv::kbPgUp);
  bool up = true;
  for (auto _ : state) {
    editing.Key(up ? tv::kbPgUp : tv::kbPgDn);
    up = !up;
  }
}
BENCHMARK(BM_PageMoveAtTheEnd)->Unit(benchmark::kMicrosecond);

// "Search again" from the start for the text found only in the last line, painted.
void BM_SearchAgainAcrossTheFile(benchmark::State& state) {
  Editing editing;
  tv::TEditWindow* window = editing.Open();
  if (window == nullptr) {
    state.SkipWithError("the editor did not show the file");
    return;
  }
  tv::FindStr = kNeedle;
  tv::EditorFlags = tv::efCaseSensitive;
  for (auto _ : state) {
    state.PauseTiming();
    window->editor->SetCurPtr(0, false);
    state.ResumeTiming();
    tv::TEvent search = tv::TEvent::Command(tv::cmSearchAgain);
    editing.app.HandleEvent(search);
    editing.app.Repaint();
    if (!window->editor->HasSelection()) {
      state.SkipWithError("not found");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * editing.drive.size()));
}
BENCHMARK(BM_SearchAgainAcrossTheFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
