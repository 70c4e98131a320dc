// Helpers of the installer's tests: a distribution disk A: (the current directory) holding
// INSTALL.CFG and the product's files, a drive C: with its root AUTOEXEC.BAT and CONFIG.SYS,
// all on the fake services; INSTALL.CFG images made from a list of files; and an
// InstallerUi that answers as the test says and records what it was asked to show.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/record_types.h"
#include "core/tests/test_support.h"
#include "install/install_config.h"
#include "install/install_program.h"
#include "install/installer_ui.h"
#include "platform/fake_services.h"
#include "tv/objects/dos_stream.h"
#include "tv/objects/framework_types.h"
#include "tv/terminal/keys.h"
#include "tv/terminal/memory_terminal.h"
#include "tv/views/commands.h"

namespace qvl::testing {

inline constexpr std::string_view kRootAutoexec = "C:\\AUTOEXEC.BAT";
inline constexpr std::string_view kRootConfigSys = "C:\\CONFIG.SYS";
inline constexpr std::string_view kRootAutoexecText =
    "@ECHO OFF\r\nREM set the path\r\nPATH C:\\DOS\r\n";
inline constexpr std::string_view kRootConfigSysText =
    "FILES=40\r\nREMARK buffers\r\nBUFFERS=20\r\n";
inline constexpr platform::DosStamp kRootStamp{0x2821, 0x5000};
inline constexpr platform::DosStamp kDiskStamp{0x1B21, 0x6000};

// The product's files on the distribution disk: name and contents.
using DiskFiles = std::vector<std::pair<std::string, std::string>>;

inline DiskFiles SampleDiskFiles() {
  return {{"QVLMGR", std::string(70000, 'Q')},
          {"QVLHELP.HLP", std::string(100, 'H')},
          {"README.DOC", "Read me.\r\n"}};
}

// The bytes Put writes for an INSTALL.CFG listing `files` under their own names.
inline std::string InstallConfigImage(const DiskFiles& files) {
  auto list = std::make_unique<TInstallFileList>();
  int32_t total = 0;
  for (const auto& [name, contents] : files) {
    const auto size = static_cast<int32_t>(contents.size());
    list->Insert(std::make_unique<TInstallFileEntry>(name, name, size));
    total += size;
  }
  const auto count = static_cast<uint16_t>(list->Count());
  return Stored(TInstallConfig(count, total, std::move(list)));
}

inline void RegisterInstallerTypes() {
  ASSERT_TRUE(tv::RegisterFrameworkTypes());
  ASSERT_TRUE(RegisterRecordTypes());
  ASSERT_TRUE(RegisterConfigList());
  ASSERT_TRUE(RegisterInstallTypes());
}

class InstallDriveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterInstallerTypes();
    files().AddDrive('A');
    files().SetCurrentStamp(kDiskStamp);
    PutDisk(SampleDiskFiles());
    files().PutFile(kRootAutoexec, kRootAutoexecText, platform::kAttrArchive, kRootStamp);
    files().PutFile(kRootConfigSys, kRootConfigSysText, platform::kAttrArchive, kRootStamp);
    ASSERT_EQ(files().ChangeDirectory("A:\\"), platform::DosError::None);
  }

  platform::FakeFileSystem& files() { return fake.files; }
  platform::Services services() { return fake.services(); }

  // The product's files on A: with INSTALL.CFG listing them.
  void PutDisk(const DiskFiles& disk) {
    for (const auto& [name, contents] : disk) {
      files().PutFile("A:\\" + name, contents, platform::kAttrArchive, kDiskStamp);
    }
    files().PutFile("A:\\INSTALL.CFG", InstallConfigImage(disk));
  }
  std::string Contents(std::string_view name) { return files().Contents(name).value_or("<none>"); }
  bool Exists(std::string_view name) { return files().FileExists(name); }
  platform::DosStamp Stamp(std::string_view name) {
    platform::Result<platform::DosStamp> stamp = files().GetStamp(name);
    return stamp ? *stamp : platform::DosStamp{};
  }
  template <class T>
  void PutRecord(std::string_view name, const T& record) {
    files().PutFile(name, Stored(record));
  }
  template <class T>
  std::unique_ptr<T> Record(std::string_view name) {
    return ReadBackAs<T>(Contents(name));
  }

  platform::FakeServices fake;
};

// The installer run as INSTALL runs, on the memory terminal, with the keys and looks at the
// screen a test queues for each time it waits.
class InstallerRunTest : public InstallDriveTest {
 protected:
  // Once the program waits with nothing queued: `look` at the screen, then the keys.
  void WhenIdle(std::function<void()> look, std::vector<tv::KeyCode> keys) {
    terminal.WhenIdle([this, look = std::move(look), keys = std::move(keys)] {
      look();
      for (const tv::KeyCode key : keys) terminal.PushKey(key);
    });
  }
  void WhenIdle(std::vector<tv::KeyCode> keys) {
    WhenIdle([] {}, std::move(keys));
  }
  int Run() { return RunInstall(services(), terminal); }

  std::string Screen() const { return terminal.Dump(); }
  bool Shows(std::string_view text) const { return Screen().find(text) != std::string::npos; }
  std::string Output() const { return fake.console.output(); }

  // Enter on the introduction and on the options: the installation then runs to the end.
  void AcceptEverything() {
    WhenIdle({tv::kbEnter});
    WhenIdle({tv::kbEnter});
  }
  void ExpectInstalledIn(std::string_view directory) {
    for (const auto& [name, contents] : SampleDiskFiles()) {
      EXPECT_EQ(Contents(std::string(directory) + "\\" + name), contents) << name;
    }
    for (const char* name : {"DEFAULT.A", "DEFAULT.C", "GENERIC.A", "GENERIC.C", "QVLMGR.DAT",
                             "QVLMGR.CFG", "QVLMGR.STP"}) {
      EXPECT_TRUE(Exists(std::string(directory) + "\\" + name)) << name;
    }
    EXPECT_EQ(Contents(kRootAutoexec), Contents(std::string(directory) + "\\DEFAULT.A"));
  }

  tv::MemoryTerminal terminal{80, 25};
};

// An InstallerUi that answers from the test's script and records the rest.
class ScriptedUi : public InstallerUi {
 public:
  struct Progress : CopyProgress {
    explicit Progress(ScriptedUi& ui) : ui(ui) {}
    ~Progress() override { ui.events.push_back("progress closed"); }
    void StartFile(uint16_t number, std::string_view source, std::string_view target) override {
      ui.events.push_back("file " + std::to_string(number) + " " + std::string(source) + " -> " +
                          std::string(target));
    }
    void BytesCopied(uint32_t total) override { ui.totals.push_back(total); }
    ScriptedUi& ui;
  };
  struct Window : OpenedWindow {
    explicit Window(ScriptedUi& ui) : ui(ui) {}
    ~Window() override { ui.events.push_back("window closed"); }
    ScriptedUi& ui;
  };

  uint16_t RunIntroduction() override {
    events.push_back("introduction");
    return introduction;
  }
  uint16_t ChangeInstallOptions(TSetupRecord& setup) override {
    events.push_back("options " + setup.DefaultDir() + " " + setup.BootDrive1());
    if (destination) setup.SetDefaultDir(*destination);
    if (bootDrive) setup.SetBootDrive1(*bootDrive);
    return options;
  }
  void ShowError(std::string_view text) override { errors.emplace_back(text); }
  std::unique_ptr<CopyProgress> OpenCopyProgress(const TInstallConfig& config) override {
    events.push_back("progress of " + std::to_string(config.FileCount()));
    return std::make_unique<Progress>(*this);
  }
  std::unique_ptr<OpenedWindow> OpenMessageWindow(std::string_view text) override {
    events.push_back("window " + std::string(text));
    return std::make_unique<Window>(*this);
  }
  void Pause(std::chrono::milliseconds duration) override {
    events.push_back("pause " + std::to_string(duration.count()));
  }
  void ShowCompletion() override { events.push_back("completion"); }

  uint16_t introduction = tv::cmOK;
  uint16_t options = tv::cmOK;
  std::optional<std::string> destination;
  std::optional<std::string> bootDrive;
  std::vector<std::string> events;
  std::vector<std::string> errors;
  std::vector<uint32_t> totals;
};

}  // namespace qvl::testing
