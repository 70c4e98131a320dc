// A fixture for the configuration manager's dialogs: a framework application on the memory
// terminal and fake services, drive C: with the program's directory C:\QVLMGR as the
// current one, the record types registered, fast password hashing, and ways to look at the
// screen while a modal dialog waits and to write and read record files.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/tests/fast_password_hash.h"
#include "core/config_entry.h"
#include "core/config_list.h"
#include "core/config_state.h"
#include "core/file_helpers.h"
#include "core/record_file.h"
#include "core/record_types.h"
#include "platform/fake_services.h"
#include "tv/app/application.h"
#include "tv/dialogs/dialog.h"
#include "tv/objects/framework_types.h"
#include "tv/terminal/keys.h"
#include "tv/terminal/memory_terminal.h"
#include "tv/views/desktop.h"

namespace qvl::testing {

inline constexpr std::string_view kProgramDirectory = "C:\\QVLMGR";

class ConfigDialogTest : public FastPasswordHashTest {
 protected:
  void SetUp() override {
    FastPasswordHashTest::SetUp();
    ASSERT_TRUE(tv::RegisterFrameworkTypes());
    ASSERT_TRUE(RegisterRecordTypes());
    ASSERT_TRUE(RegisterConfigList());
    tv::TView::ResetCommands();
    files().PutDirectory(kProgramDirectory);
    ASSERT_EQ(files().ChangeDirectory(kProgramDirectory), platform::DosError::None);
    app.emplace(terminal, fake.clock);
    app->Init();
  }
  void TearDown() override {
    app.reset();
    tv::TView::ResetCommands();
    FastPasswordHashTest::TearDown();
  }

  platform::FakeFileSystem& files() { return fake.files; }

  // Once the program waits with nothing queued: `look` at the screen, then the keys.
  void WhenIdle(std::function<void()> look, std::vector<tv::KeyCode> keys = {}) {
    terminal.WhenIdle([this, look = std::move(look), keys = std::move(keys)] {
      look();
      for (tv::KeyCode key : keys) terminal.PushKey(key);
    });
  }
  // Keys, or typed text, once the program waits with nothing queued.
  void KeysWhenIdle(std::vector<tv::KeyCode> keys) {
    WhenIdle([] {}, std::move(keys));
  }
  void TextWhenIdle(std::string text) {
    terminal.WhenIdle([this, text = std::move(text)] { terminal.PushText(text); });
  }
  // The frontmost view on the desktop: the modal dialog that waits.
  static tv::TDialog* TopDialog() {
    return dynamic_cast<tv::TDialog*>(tv::TProgram::deskTop->First());
  }
  std::string ScreenText() const {
    std::string text;
    for (int y = 0; y < terminal.Height(); ++y) text += terminal.RawText(y) + "\n";
    return text;
  }
  bool ScreenShows(std::string_view text) const {
    return ScreenText().find(text) != std::string::npos;
  }
  int Bells() const {
    const std::string& output = fake.console.output();
    return static_cast<int>(std::count(output.begin(), output.end(), '\a'));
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

  // A configuration's two files in the program's directory, each under its header line.
  void PutConfigFiles(const TConfigEntry& entry, std::string_view autoexecBody,
                      std::string_view configBody, uint16_t attribute = platform::kAttrArchive) {
    const std::string& name = entry.FileName();
    const std::string& description = entry.Description();
    ASSERT_EQ(
        files().PutFile(name + ".A",
                        "REM  " + description + " - AUTOEXEC.BAT\r\n" + std::string(autoexecBody),
                        attribute, kAutoexecStamp),
        platform::DosError::None);
    ASSERT_EQ(files().PutFile(name + ".C",
                              "REM  " + description + " - CONFIG.SYS\r\n" + std::string(configBody),
                              attribute, kConfigStamp),
              platform::DosError::None);
  }
  // The root files of drive C: as copies of the entry's files, with their stamps.
  void PutRootFilesFrom(const TConfigEntry& entry) {
    ASSERT_EQ(CopyFile(files(), entry.FileName() + ".A", kRootAutoexec), platform::DosError::None);
    ASSERT_EQ(CopyFile(files(), entry.FileName() + ".C", kRootConfigSys), platform::DosError::None);
  }

  static constexpr std::string_view kRootAutoexec = "C:\\AUTOEXEC.BAT";
  static constexpr std::string_view kRootConfigSys = "C:\\CONFIG.SYS";
  static constexpr platform::DosStamp kAutoexecStamp{0x2A21, 0x6000};
  static constexpr platform::DosStamp kConfigStamp{0x2A21, 0x6001};

  platform::FakeServices fake;
  platform::Services services = fake.services();
  tv::MemoryTerminal terminal;
  std::optional<tv::TApplication> app;
};

// Two configurations as the installer leaves them: "Standard Configuration" (DEFAULT) in the
// root, with the state record's first-run copies "C:\QVLMGR\DEFAULT.A" and ".C", and
// "Generic Configuration" (GENERIC) beside it. No QVLMGR.STP: the default setup record.
class InstalledConfigsTest : public ConfigDialogTest {
 protected:
  void SetUp() override {
    ConfigDialogTest::SetUp();
    PutConfigFiles(standard, "@ECHO OFF\r\n", "FILES=40\r\n");
    PutConfigFiles(generic, "PATH C:\\DOS\r\n", "FILES=20\r\n");
    PutRootFilesFrom(standard);
    PutRecord(kStateFile, DefaultConfigState());
    list.Insert(std::make_unique<TConfigEntry>(standard));
    list.Insert(std::make_unique<TConfigEntry>(generic));
  }

  static constexpr std::string_view kStateFile = "QVLMGR.CFG";
  static constexpr std::string_view kSetupFile = "QVLMGR.STP";

  TConfigEntry standard{
      "Standard Configuration", "DEFAULT", 0, TConfigEntry::kBootDrive1, "", "", ""};
  TConfigEntry generic{
      "Generic Configuration", "GENERIC", 0, TConfigEntry::kBootDrive1, "", "", ""};
  TConfigList list;
};

}  // namespace qvl::testing
