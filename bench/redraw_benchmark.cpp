// The framework's full-screen redraw: the whole view tree of QVLMGR's desktop painted into
// the screen image and handed to the terminal.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/fake_services.h"
#include "shell/qvl_app.h"
#include "tv/terminal/keys.h"
#include "tv/terminal/memory_terminal.h"
#include "tv/views/window.h"

namespace {

void BM_FullScreenRedraw(benchmark::State& state) {
  platform::FakeServices fake;
  fake.files.PutFile("C:\\AUTOEXEC.BAT", "@ECHO OFF\r\n", platform::kAttrArchive);
  fake.files.PutFile("C:\\CONFIG.SYS", "FILES=40\r\n", platform::kAttrArchive);
  fake.files.PutDirectory("C:\\QVLMGR");
  fake.files.ChangeDirectory("C:\\QVLMGR");
  tv::MemoryTerminal terminal(80, 25);
  // Closes whatever start-up asks first.
  terminal.PushKey(tv::kbEsc);
  auto app = std::make_unique<qvl::TQvlApp>(fake.services(), terminal);
  app->Init();
  for (auto _ : state) {
    app->Repaint(true);
    benchmark::DoNotOptimize(terminal.ShowCount());
  }
  app->Done();
}
BENCHMARK(BM_FullScreenRedraw);

}  // namespace

BENCHMARK_MAIN();
