// The installer's copy of a 20 MB distribution directory (the files INSTALL.CFG lists) into
// the destination, under the "File Installation In Progress" window with its progress bar,
// beside `cp -p` of the same files in the same run. Goal: no more than twice as long as cp;
// the counters give both times and their ratio. The installer puts each file on the disk
// before it takes its name, which cp does not; `cp -p` followed by `sync` of the copies is
// timed too, as the like-for-like figure (ratio_to_cp_sync).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "install/install_config.h"
#include "install/install_config_file.h"
#include "install/install_files.h"
#include "install/screen_ui.h"
#include "platform/fake_clock.h"
#include "platform/fake_services.h"
#include "platform/host_file_system.h"
#include "tv/app/application.h"
#include "tv/objects/dos_stream.h"
#include "tv/terminal/memory_terminal.h"

namespace {

namespace fsys = std::filesystem;
using Clock = std::chrono::steady_clock;

// A program, its help file and documents: 20 MB in all.
constexpr size_t kFileCount = 10;
constexpr size_t kFileBytes = 2 * 1024 * 1024;
constexpr double kGoal = 2.0;

// Drive A: (the distribution directory with INSTALL.CFG) and drive C: in a temporary
// directory, removed at the end.
class Drives {
 public:
  Drives() {
    std::string pattern = (fsys::temp_directory_path() / "install_copy_XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    base_ = pattern;
    fsys::create_directories(base_ / "A");
    fsys::create_directories(base_ / "C");
    std::mt19937 random(42);
    auto list = std::make_unique<qvl::TInstallFileList>();
    for (size_t i = 0; i < kFileCount; ++i) {
      const std::string name = "FILE" + std::to_string(i) + ".BIN";
      std::string bytes(kFileBytes, '\0');
      for (char& byte : bytes) byte = static_cast<char>(random());
      std::ofstream(base_ / "A" / name, std::ios::binary) << bytes;
      list->Insert(std::make_unique<qvl::TInstallFileEntry>(name, name, kFileBytes));
      names_.push_back(name);
    }
    const qvl::TInstallConfig config(static_cast<uint16_t>(kFileCount),
                                     static_cast<int32_t>(kFileCount * kFileBytes),
                                     std::move(list));
    platform::HostFileSystem files({{'A', (base_ / "A").string()}}, (base_ / "A").string());
    platform::Result<std::unique_ptr<platform::File>> out =
        files.Open("A:\\INSTALL.CFG", platform::OpenMode::Create);
    if (!out) std::abort();
    tv::TDosStream stream(**out);
    stream.Put(config);
  }
  ~Drives() {
    std::error_code ignored;
    fsys::remove_all(base_, ignored);
  }

  std::string Path(const std::string& relative) const { return (base_ / relative).string(); }
  const std::vector<std::string>& names() const { return names_; }

 private:
  fsys::path base_;
  std::vector<std::string> names_;
};

double Milliseconds(Clock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

void BM_InstallFilesBesideCp(benchmark::State& state) {
  if (!qvl::RegisterInstallTypes()) {
    state.SkipWithError("the INSTALL.CFG types cannot be registered");
    return;
  }
  Drives drives;
  platform::HostFileSystem files({{'A', drives.Path("A")}, {'C', drives.Path("C")}},
                                 drives.Path("A"));
  platform::FakeServices fake;
  platform::Services services{files,       fake.clock,   fake.environment, fake.console,
                              fake.memory, fake.machine, fake.printer,     fake.machineProbe};
  tv::MemoryTerminal terminal;
  tv::TApplication app(terminal, fake.clock);
  app.Init();
  qvl::ScreenUi ui(services);
  std::string cp = "cp -p";
  for (const std::string& name : drives.names()) cp += " '" + drives.Path("A/" + name) + "'";
  cp += " '" + drives.Path("C/CP") + "'";
  std::string sync = "sync";
  for (const std::string& name : drives.names()) sync += " '" + drives.Path("C/CP/" + name) + "'";

  double installTotal = 0;
  double cpTotal = 0;
  double cpSyncTotal = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fsys::remove_all(drives.Path("C/QVLMGR"));
    fsys::remove_all(drives.Path("C/CP"));
    fsys::create_directories(drives.Path("C/QVLMGR"));
    fsys::create_directories(drives.Path("C/CP"));
    const Clock::time_point cpStart = Clock::now();
    if (std::system(cp.c_str()) != 0) {
      state.SkipWithError("cp failed");
      break;
    }
    cpTotal += Milliseconds(Clock::now() - cpStart);
    if (std::system(sync.c_str()) != 0) {
      state.SkipWithError("sync failed");
      break;
    }
    cpSyncTotal += Milliseconds(Clock::now() - cpStart);
    state.ResumeTiming();

    const Clock::time_point start = Clock::now();
    qvl::InstallConfigFileRead read = qvl::ReadInstallConfigFile(files);
    if (!read.config) {
      state.SkipWithError(read.message.c_str());
      break;
    }
    std::unique_ptr<qvl::CopyProgress> progress = ui.OpenCopyProgress(*read.config);
    const qvl::IoResult failed = qvl::InstallFiles(files, *read.config, "C:\\QVLMGR", *progress);
    progress.reset();
    installTotal += Milliseconds(Clock::now() - start);
    if (failed) {
      state.SkipWithError("the copy failed");
      break;
    }
  }
  const auto iterations = static_cast<double>(state.iterations());
  if (iterations > 0 && cpTotal > 0) {
    const double ratio = installTotal / cpTotal;
    state.counters["install_ms"] = installTotal / iterations;
    state.counters["cp_ms"] = cpTotal / iterations;
    state.counters["ratio_to_cp"] = ratio;
    state.counters["ratio_to_cp_sync"] = installTotal / cpSyncTotal;
    state.counters["within_goal"] = ratio <= kGoal ? 1 : 0;
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileCount * kFileBytes));
}
BENCHMARK(BM_InstallFilesBesideCp)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
