// Helpers of the activation and consistency check tests: an application on the memory
// terminal with the fake services, on fake drives or on real temporary directories mapped
// as drives C: and D: (C:\QVLMGR the current directory); every file-system call the code
// makes is logged (see recording_file_system.h). Configurations, root files and record
// files are put in place through the unlogged file system, and the dialogs and message
// boxes the code shows can be looked at and answered while they wait.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/tests/recording_file_system.h"
#include "core/file_helpers.h"
#include "core/records.h"
#include "platform/fake_services.h"
#include "platform/host_file_system.h"
#include "tv/controls/static_text.h"
#include "tv/dialogs/dialog.h"
#include "tv/objects/framework_types.h"
#include "tv/terminal/memory_terminal.h"
#include "tv/testing/test_program.h"
#include "tv/views/desktop.h"

namespace qvl::testing {

enum class Drives { Fake, Host };

inline std::string DrivesName(Drives drives) {
  return drives == Drives::Fake ? "Fake" : "Host";
}

inline constexpr std::string_view kRootAutoexec = "C:\\AUTOEXEC.BAT";
inline constexpr std::string_view kRootConfigSys = "C:\\CONFIG.SYS";
inline constexpr std::string_view kOldRootAutoexec = "@ECHO OFF\r\nPATH C:\\OLD\r\n";
inline constexpr std::string_view kOldRootConfigSys = "FILES=20\r\n";
inline constexpr platform::DosStamp kRootStamp{0x2821, 0x5000};

// A shown message box: its title and text.
struct ShownBox {
  std::string title;
  std::string text;
};

class ActivationFixture : public ::testing::Test {
 protected:
  void SetUp() override { Prepare(Drives::Fake); }

  void TearDown() override {
    app.reset();
    recording.reset();
    host.reset();
    if (!hostBase.empty()) {
      std::error_code ignored;
      std::filesystem::remove_all(hostBase, ignored);
    }
  }

  void Prepare(Drives drives) {
    ASSERT_TRUE(tv::RegisterFrameworkTypes());
    ASSERT_TRUE(RegisterRecordTypes());
    ASSERT_TRUE(RegisterConfigList());
    platform::FileSystem* inner = &fake.files;
    if (drives == Drives::Host) {
      std::string pattern =
          (std::filesystem::temp_directory_path() / "qvl-activation-XXXXXX").string();
      ASSERT_NE(mkdtemp(pattern.data()), nullptr);
      hostBase = pattern;
      std::filesystem::create_directories(hostBase / "C" / "QVLMGR");
      std::filesystem::create_directories(hostBase / "D");
      host = std::make_unique<platform::HostFileSystem>(
          std::map<char, std::string>{{'C', (hostBase / "C").string()},
                                      {'D', (hostBase / "D").string()}},
          (hostBase / "C" / "QVLMGR").string());
      inner = host.get();
    } else {
      fake.files.AddDrive('D');
      ASSERT_EQ(fake.files.PutDirectory("C:\\QVLMGR"), platform::DosError::None);
      ASSERT_EQ(fake.files.ChangeDirectory("C:\\QVLMGR"), platform::DosError::None);
    }
    setupFiles = inner;
    recording = std::make_unique<RecordingFileSystem>(*inner);
    services_.emplace(platform::Services{*recording, fake.clock, fake.environment, fake.console,
                                         fake.memory, fake.machine, fake.printer,
                                         fake.machineProbe});
    terminal.emplace(80, 25);
    app.emplace(*terminal, fake.clock);
    app->Init();
    Put(kRootAutoexec, kOldRootAutoexec, kRootStamp);
    Put(kRootConfigSys, kOldRootConfigSys, kRootStamp);
  }

  platform::Services& services() { return *services_; }
  // The file system the code under test sees (logged).
  RecordingFileSystem& files() { return *recording; }

  // Files put in place and read back without the log.
  void Put(std::string_view name, std::string_view contents, platform::DosStamp stamp = kRootStamp,
           uint16_t attribute = platform::kAttrArchive) {
    platform::FileSystem& fs = *setupFiles;
    if (fs.FileExists(name)) fs.SetAttribute(name, platform::kAttrArchive);
    platform::Result<std::unique_ptr<platform::File>> file =
        fs.Open(name, platform::OpenMode::Create);
    ASSERT_TRUE(file.ok()) << name;
    (*file)->Write(std::span(reinterpret_cast<const uint8_t*>(contents.data()), contents.size()));
    file->reset();
    ASSERT_EQ(fs.SetStamp(name, stamp), platform::DosError::None);
    ASSERT_EQ(fs.SetAttribute(name, attribute), platform::DosError::None);
  }
  // The file's bytes; nothing for a missing file.
  std::optional<std::string> Contents(std::string_view name) {
    platform::Result<std::unique_ptr<platform::File>> file =
        setupFiles->Open(name, platform::OpenMode::Read);
    if (!file) return std::nullopt;
    std::string bytes;
    std::array<uint8_t, 512> block{};
    while (true) {
      platform::Result<size_t> got = (*file)->Read(block);
      if (!got || *got == 0) break;
      bytes.append(reinterpret_cast<const char*>(block.data()), *got);
    }
    return bytes;
  }
  bool Exists(std::string_view name) { return setupFiles->FileExists(name); }
  uint16_t Attribute(std::string_view name) { return GetAttribute(*setupFiles, name); }
  platform::DosStamp Stamp(std::string_view name) {
    platform::Result<platform::DosStamp> stamp = setupFiles->GetStamp(name);
    return stamp ? *stamp : platform::DosStamp{};
  }

  // A configuration in the list with its two files, their header lines first, and stamps
  // of their own.
  TConfigEntry& MakeConfig(std::string_view description, std::string_view fileName,
                           uint16_t attribute = 0) {
    auto entry = std::make_unique<TConfigEntry>(description, fileName, attribute,
                                                TConfigEntry::kBootDrive1, "", "", "");
    TConfigEntry& made = *entry;
    list.Insert(std::move(entry));
    const uint16_t fileAttribute =
        attribute == 1 ? platform::kAttrReadOnly : platform::kAttrArchive;
    ++stampSeed_;
    Put(std::string(fileName) + ".A",
        "REM  " + std::string(description) +
            " - AUTOEXEC.BAT\r\nSET CONFIG=" + std::string(fileName) + "\r\n",
        platform::DosStamp{0x2A21, static_cast<uint16_t>(0x6000 + stampSeed_)}, fileAttribute);
    Put(std::string(fileName) + ".C",
        "REM  " + std::string(description) +
            " - CONFIG.SYS\r\nFILES=30\r\nBUFFERS=" + std::string(fileName) + "\r\n",
        platform::DosStamp{0x2A22, static_cast<uint16_t>(0x6000 + stampSeed_)}, fileAttribute);
    return made;
  }

  void PutSetup(std::string_view bootDrive1, std::string_view bootDrive2 = "",
                uint16_t rootAttribute = 0) {
    TSetupRecord setup = DefaultSetupRecord();
    setup.SetBootDrive1(bootDrive1);
    setup.SetBootDrive2(bootDrive2);
    setup.SetRootAttribute(rootAttribute);
    ASSERT_EQ(WriteRecordFile(*setupFiles, "QVLMGR.STP", setup), platform::DosError::None);
  }
  TSetupRecord ReadSetup() {
    RecordRead<TSetupRecord> read = ReadRecordFileOf<TSetupRecord>(*setupFiles, "QVLMGR.STP");
    return read.record ? *read.record : DefaultSetupRecord();
  }
  void PutState(std::string_view copied, std::string_view autoexecCopy,
                std::string_view configCopy) {
    TConfigState state = DefaultConfigState();
    state.SetCopiedDescription(copied);
    state.SetAutoexecCopy(autoexecCopy);
    state.SetConfigCopy(configCopy);
    ASSERT_EQ(WriteRecordFile(*setupFiles, "QVLMGR.CFG", state), platform::DosError::None);
  }
  std::unique_ptr<TConfigState> State() {
    return ReadRecordFileOf<TConfigState>(*setupFiles, "QVLMGR.CFG").record;
  }
  // The entry's files copied into the root of C: and recorded as the copied configuration,
  // as an earlier activation leaves them.
  void MakeCopied(const TConfigEntry& entry) {
    const std::string a = entry.FileName() + ".A";
    const std::string c = entry.FileName() + ".C";
    ASSERT_EQ(CopyFile(*setupFiles, a, kRootAutoexec), platform::DosError::None);
    ASSERT_EQ(CopyFile(*setupFiles, c, kRootConfigSys), platform::DosError::None);
    PutState(entry.Description(), a, c);
  }

  // Screen and dialogs.
  // Once the program waits with nothing queued: `look`, then the text typed.
  void WhenIdle(std::function<void()> look, std::string_view typed = "") {
    terminal->WhenIdle([this, look = std::move(look), typed = std::string(typed)] {
      look();
      terminal->PushText(typed);
    });
  }
  // Answers the next `count` message boxes with Enter, keeping what they showed.
  void AnswerBoxes(int count) {
    for (int i = 0; i < count; ++i) {
      WhenIdle(
          [this] {
            tv::TDialog* box = Modal();
            ASSERT_NE(box, nullptr);
            boxes.push_back(ShownBox{box->title, FirstStaticText(*box)});
          },
          "\r");
    }
  }
  static tv::TDialog* Modal() {
    return dynamic_cast<tv::TDialog*>(tv::TProgram::deskTop->Current());
  }
  static std::string FirstStaticText(tv::TDialog& dialog) {
    for (auto it = dialog.SubViews().rbegin(); it != dialog.SubViews().rend(); ++it) {
      if (auto* text = dynamic_cast<tv::TStaticText*>(*it)) return text->text;
    }
    return {};
  }
  // Row y of the screen as code page 437 text.
  std::string Row(int y) const { return terminal->RawText(y); }
  bool ScreenShows(std::string_view text) const {
    for (int y = 0; y < terminal->Height(); ++y) {
      if (Row(y).find(text) != std::string::npos) return true;
    }
    return false;
  }
  // Every queued look and answer was used.
  void ExpectAllAnswered() { EXPECT_EQ(terminal->PendingActions(), 0u); }

  platform::FakeServices fake;
  std::unique_ptr<platform::HostFileSystem> host;
  std::filesystem::path hostBase;
  platform::FileSystem* setupFiles = nullptr;
  std::unique_ptr<RecordingFileSystem> recording;
  std::optional<platform::Services> services_;
  std::optional<tv::MemoryTerminal> terminal;
  std::optional<tv::testing::TestApp> app;
  TConfigList list;
  std::vector<ShownBox> boxes;

 private:
  int stampSeed_ = 0;
};

}  // namespace qvl::testing
