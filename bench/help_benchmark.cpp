// Help against the file viewer, on the files the build made and a drive in a temporary
// directory, each from the key that asks for it to the first wait once it is painted: F1 to
// the help window (QVLHELP.HLP found beside the program, read whole and checked, the window
// made, run and painted), and the Enter that chooses "View File" for README.DOC to its
// viewer window. Goal: F1 costs no more than the viewer.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/fake_services.h"
#include "platform/host_file_system.h"
#include "shell/program_help.h"
#include "shell/qvl_app.h"
#include "tv/terminal/memory_terminal.h"

namespace {

namespace fsys = std::filesystem;
using Clock = std::chrono::steady_clock;

// Drive C in a temporary directory: the root files and C:\QVLMGR holding README.DOC, removed
// when the benchmark ends. QVLMGR is taken to run from the distribution directory, beside its
// help file and outside every drive.
class Drive {
 public:
  Drive() {
    std::string pattern = (fsys::temp_directory_path() / "help_benchmark_XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    root_ = pattern;
    fsys::create_directories(root_ + "/QVLMGR");
    std::ofstream(root_ + "/AUTOEXEC.BAT", std::ios::binary) << "@ECHO OFF\r\n";
    std::ofstream(root_ + "/CONFIG.SYS", std::ios::binary) << "FILES=40\r\n";
    fsys::copy_file(std::string(QVL_DISK_DIR) + "/README.DOC", root_ + "/QVLMGR/README.DOC");
  }
  ~Drive() {
    std::error_code error;
    fsys::remove_all(root_, error);
  }
  const std::string& root() const { return root_; }

 private:
  std::string root_;
};

struct Program {
  // With `installed`, QVLHELP.HLP lies in C:\QVLMGR as an installation leaves it; otherwise
  // only beside the program.
  explicit Program(bool installed = false)
      : files({{'C', drive.root()}}, drive.root() + "/QVLMGR"),
        services{files,       fake.clock,   fake.environment, fake.console,
                 fake.memory, fake.machine, fake.printer,     fake.machineProbe} {
    fake.environment.SetProgramPath(std::string(QVL_DISK_DIR) + "/QVLMGR");
    if (installed) {
      fsys::copy_file(std::string(QVL_DISK_DIR) + "/QVLHELP.HLP",
                      drive.root() + "/QVLMGR/QVLHELP.HLP");
    }
    // Closes the Available Configurations dialog that start-up ends with.
    terminal.PushKey(tv::kbEsc);
    app = std::make_unique<qvl::TQvlApp>(services, terminal);
    app->Init();
  }
  ~Program() { app->Done(); }
  bool Shows(std::string_view text) const {
    return terminal.Dump().find(text) != std::string::npos;
  }

  Drive drive;
  platform::HostFileSystem files;
  platform::FakeServices fake;
  platform::Services services;
  tv::MemoryTerminal terminal;
  std::unique_ptr<qvl::TQvlApp> app;
};

void BM_F1ToTheHelpWindowDrawn(benchmark::State& state) {
  Program program(state.range(0) != 0);
  // F1 on the bare desktop shows the application's own context: the Contents.
  program.app->helpCtx = qvl::hcHelpContents;
  for (auto _ : state) {
    Clock::time_point start;
    double seconds = 0;
    bool shown = false;
    // The first wait with nothing queued comes once the help window is painted.
    program.terminal.WhenIdle([&] {
      seconds = std::chrono::duration<double>(Clock::now() - start).count();
      shown = program.Shows("Quorvel Help Contents");
      program.terminal.PushKey(tv::kbEsc);
    });
    program.terminal.WhenIdle([&] {
      tv::TEvent quit = tv::TEvent::Command(tv::cmQuit);
      program.app->PutEvent(quit);
    });
    start = Clock::now();
    program.terminal.PushKey(tv::kbF1);
    program.app->Run();
    if (!shown) {
      state.SkipWithError("the help window did not show the Contents");
      break;
    }
    state.SetIterationTime(seconds);
  }
}
// 0: the help file beside the program (the demo); 1: in the current directory (installed).
BENCHMARK(BM_F1ToTheHelpWindowDrawn)
    ->ArgName("installed")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_ReadmeInTheViewerDrawn(benchmark::State& state) {
  Program program;
  for (auto _ : state) {
    Clock::time_point start;
    double seconds = 0;
    bool shown = false;
    // Files > Readme File asks "File Output Options" first; the time runs from the Enter that
    // chooses View File to the first wait once the viewer window is painted.
    program.terminal.PushKey(tv::kbAltJ);
    program.terminal.WhenIdle([&] {
      start = Clock::now();
      program.terminal.PushKey(tv::kbEnter);
    });
    program.terminal.WhenIdle([&] {
      seconds = std::chrono::duration<double>(Clock::now() - start).count();
      shown = program.Shows("Q U O R V E L");
      program.terminal.PushKey(tv::kbAltF3);
    });
    program.terminal.WhenIdle([&] {
      tv::TEvent quit = tv::TEvent::Command(tv::cmQuit);
      program.app->PutEvent(quit);
    });
    program.app->Run();
    if (!shown) {
      state.SkipWithError("the viewer did not show README.DOC");
      break;
    }
    state.SetIterationTime(seconds);
  }
}
BENCHMARK(BM_ReadmeInTheViewerDrawn)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
