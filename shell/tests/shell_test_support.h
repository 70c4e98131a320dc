// Helpers of the shell tests: QVLMGR's application on fake services and the memory
// terminal, with a prepared drive C: (root files, the program's directory with the default
// configuration's copies, the current directory there), record files written and read back,
// and a way to look at the screen while the program waits.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/activation_records.h"
#include "config/config_selection.h"
#include "core/file_helpers.h"
#include "core/records.h"
#include "platform/fake_services.h"
#include "platform/fake_signals.h"
#include "shell/qvl_app.h"
#include "shell/startup.h"
#include "sysinfo/report_files.h"
#include "tv/app/program.h"
#include "tv/terminal/memory_terminal.h"

namespace qvl::testing {

inline constexpr std::string_view kRootAutoexec = "C:\\AUTOEXEC.BAT";
inline constexpr std::string_view kRootConfigSys = "C:\\CONFIG.SYS";
inline constexpr std::string_view kDefaultAutoexec = "C:\\QVLMGR\\DEFAULT.A";
inline constexpr std::string_view kDefaultConfig = "C:\\QVLMGR\\DEFAULT.C";

// The application with every command that reaches HandleEvent recorded. Commands listed in
// `swallowed` are recorded and dropped instead of carried out.
class RecordingApp : public TQvlApp {
 public:
  using TQvlApp::TQvlApp;

  void HandleEvent(tv::TEvent& event) override {
    if (event.what == tv::evCommand) {
      commands.push_back(event.message.command);
      if (swallowAll && event.message.command != tv::cmQuit) {
        ClearEvent(event);
        return;
      }
    }
    TQvlApp::HandleEvent(event);
  }
  bool LowMemory() override { return lowMemory; }

  std::vector<uint16_t> commands;
  bool swallowAll = false;
  bool lowMemory = false;
};

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(RegisterStreamTypes());
    files().PutFile(kRootAutoexec, "@ECHO OFF\r\n", platform::kAttrArchive);
    files().PutFile(kRootConfigSys, "FILES=40\r\n", platform::kAttrArchive);
    files().PutFile(kDefaultAutoexec, "REM  Standard Configuration - AUTOEXEC.BAT\r\n@ECHO OFF\r\n",
                    platform::kAttrArchive, platform::DosStamp{0x2A21, 0x6000});
    files().PutFile(kDefaultConfig, "REM  Standard Configuration - CONFIG.SYS\r\nFILES=40\r\n",
                    platform::kAttrArchive, platform::DosStamp{0x2A21, 0x6001});
    ASSERT_EQ(files().ChangeDirectory("C:\\QVLMGR"), platform::DosError::None);
  }
  void TearDown() override { app.reset(); }

  platform::FakeFileSystem& files() { return fake.files; }

  // Builds the application on a fresh terminal, without start-up.
  void NewApp(int width = 80, int height = 25) {
    app.reset();
    terminal.emplace(width, height);
    app = std::make_unique<RecordingApp>(fake.services(), *terminal);
    app->ListenTo(signals);
  }
  // The same with start-up, whose Available Configurations dialog is closed with Esc.
  void MakeApp(int width = 80, int height = 25) {
    NewApp(width, height);
    CloseStartUpSelection();
    app->Init();
  }
  // Start-up ends with the Available Configurations dialog: Esc once it waits, after the
  // idle actions queued so far.
  void CloseStartUpSelection() {
    terminal->WhenIdle([this] { terminal->PushKey(tv::kbEsc); });
  }
  // Runs the event loop until the queued input and idle actions are used up.
  void RunScript() {
    terminal->WhenIdle([this] {
      tv::TEvent quit = tv::TEvent::Command(tv::cmQuit);
      app->PutEvent(quit);
    });
    app->Run();
  }
  // Shut-down and the end of the framework.
  void Finish() {
    app->Done();
    app.reset();
  }

  // Once the program waits with nothing queued: `look` at the screen, then the keys.
  void WhenIdle(std::function<void()> look, std::vector<tv::KeyCode> keys = {}) {
    terminal->WhenIdle([this, look = std::move(look), keys = std::move(keys)] {
      look();
      for (tv::KeyCode key : keys) terminal->PushKey(key);
    });
  }
  // The whole screen as code page 437 text, one row a line.
  std::string ScreenText() const {
    std::string text;
    for (int y = 0; y < terminal->Height(); ++y) text += terminal->RawText(y) + "\n";
    return text;
  }
  bool ScreenShows(std::string_view text) const {
    return ScreenText().find(text) != std::string::npos;
  }

  template <class T>
  void PutRecord(std::string_view name, const T& record) {
    ASSERT_EQ(WriteRecordFile(files(), name, record), platform::DosError::None);
  }
  template <class T>
  std::unique_ptr<T> ReadRecord(std::string_view name) {
    return ReadRecordFileOf<T>(files(), name).record;
  }
  uint16_t Attribute(std::string_view name) { return GetAttribute(files(), name); }

  platform::FakeServices fake;
  platform::FakeSignals signals;
  std::optional<tv::MemoryTerminal> terminal;
  std::unique_ptr<RecordingApp> app;
};

}  // namespace qvl::testing
