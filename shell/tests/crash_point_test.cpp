// Crash points: each command that changes files is stopped after every one of its disk
// changes in turn, as a machine that stops there would leave the disk, and the next start's
// recovery runs on what is left. Every time, the files must be as before the command or as
// after it, never in between: every configuration of the list whole, the root files of every
// boot drive one configuration's pair with QVLMGR.CFG naming it, no temporary file and no
// journal left, nothing lost.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "config/activation.h"
#include "config/change_journal.h"
#include "config/config_selection.h"
#include "config/delete_config.h"
#include "config/describe_config.h"
#include "config/rename_config.h"
#include "core/file_helpers.h"
#include "core/records.h"
#include "platform/fake_services.h"
#include "platform/temporary_name.h"
#include "shell/editor_windows.h"
#include "shell/tests/shell_test_support.h"
#include "tv/dialogs/dialog.h"
#include "tv/editor/edit_window.h"
#include "tv/editor/editor.h"
#include "tv/terminal/keys.h"
#include "tv/views/desktop.h"

namespace qvl::testing {
namespace {

constexpr platform::DosStamp kDefaultStamp{0x2A21, 0x6000};
constexpr platform::DosStamp kGenericStamp{0x2A22, 0x7000};

// What a run leaves that matters to the user: every configuration of the list by FileName
// with its Description and the bytes of its two files, the configuration QVLMGR.CFG names
// as copied, and the bytes of the root files of every boot drive.
struct Snapshot {
  std::map<std::string, std::vector<std::string>> configurations;
  std::vector<std::string> copied;
  std::vector<std::string> roots;
  bool operator==(const Snapshot&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Snapshot& snapshot) {
  for (const auto& [name, parts] : snapshot.configurations) {
    out << name << ":";
    for (const std::string& part : parts) out << " [" << part << "]";
    out << "\n";
  }
  out << "copied:";
  for (const std::string& part : snapshot.copied) out << " [" << part << "]";
  out << "\nroots:";
  for (const std::string& part : snapshot.roots) out << " [" << part << "]";
  return out << "\n";
}

// A command as the user gives it in the running program, with the keys typed into the
// dialogs it opens (message boxes are always answered with Enter).
struct Command {
  std::string name;
  bool twoBootDrives = false;
  std::vector<std::string> keys;
  std::function<void(platform::Services&)> run;
};

void PrintTo(const Command& command, std::ostream* out) {
  *out << command.name;
}

std::unique_ptr<TConfigList> ReadList(platform::FileSystem& files) {
  return std::move(ReadRecordFileOf<TConfigList>(files, kConfigListFile).record);
}

// The list as the Available Configurations dialog holds it, with the command run on it and
// the list written back as the dialog does when it closes.
std::function<void(platform::Services&)> OnTheList(
    std::function<void(platform::Services&, TConfigList&)> command) {
  return [command](platform::Services& services) {
    std::unique_ptr<TConfigList> list = ReadList(services.files);
    ASSERT_NE(list, nullptr);
    command(services, *list);
    SaveConfigList(services, *list);
  };
}

const Command kCommands[] = {
    {"LoadOnOneProtectedBootDrive", false, {}, OnTheList([](platform::Services& s, TConfigList& l) {
       LoadConfig(s, l, *l.EntryAt(1));
     })},
    {"LoadOnTwoBootDrives", true, {}, OnTheList([](platform::Services& s, TConfigList& l) {
       LoadConfig(s, l, *l.EntryAt(1));
     })},
    {"EditorSave",
     false,
     {},
     [](platform::Services&) {
       tv::TEditWindow* window = OpenEditorWindow("GENERIC.A", true);
       ASSERT_NE(window, nullptr);
       window->editor->InsertText("REM EDITED\r\n", false);
       window->editor->Save();
     }},
    {"New", false, {"Work\twork\r", "\r"}, OnTheList([](platform::Services& s, TConfigList& l) {
       std::string autoexec;
       std::string configSys;
       AddConfig(
           s, l, [&s](TConfigList& changed) { return SaveConfigList(s, changed); }, autoexec,
           configSys);
     })},
    {"RenameTheConfigurationInTheRoot",
     false,
     {"Work\twork\r"},
     OnTheList([](platform::Services& s, TConfigList& l) { RenameConfig(s, *l.EntryAt(0), l); })},
    {"DeleteWithItsFiles", false, {"\r"}, OnTheList([](platform::Services& s, TConfigList& l) {
       DeleteConfig(s, l, 1, [&s](TConfigList& changed) { return SaveConfigList(s, changed); });
     })},
};

// Answers whatever waits in front: message boxes with Enter, the start-up selection with
// Esc, other dialogs with the next keys of the script (Esc once it is used up).
class Responder {
 public:
  Responder(tv::MemoryTerminal& terminal, std::vector<std::string> keys)
      : terminal_(terminal), keys_(std::move(keys)) {
    Next();
  }

 private:
  void Next() {
    terminal_.WhenIdle([this] { Respond(); });
  }
  void Respond() {
    auto* front = dynamic_cast<tv::TDialog*>(tv::TProgram::deskTop->First());
    const std::string title = front != nullptr ? front->title : "";
    if (title == "Available Configurations") {
      terminal_.PushKey(tv::kbEsc);
    } else if (title == "Error" || title == "Information" || title == "Warning" ||
               title == "Confirm") {
      terminal_.PushKey(tv::kbEnter);
    } else if (!keys_.empty()) {
      terminal_.PushText(keys_.front());
      keys_.erase(keys_.begin());
    } else {
      terminal_.PushKey(tv::kbEsc);
    }
    Next();
  }

  tv::MemoryTerminal& terminal_;
  std::vector<std::string> keys_;
};

// One run: an installed drive, the program started on it, the command stopped after
// `stopAfter` disk changes (never, when empty), the program gone, and the next start.
class ProgramRun {
 public:
  ProgramRun(const Command& command, std::optional<int> stopAfter) : command_(command) {
    PrepareDisk();
    {
      tv::MemoryTerminal terminal(80, 25);
      Responder responder(terminal, command.keys);
      auto app = std::make_unique<RecordingApp>(fake_.services(), terminal);
      app->Init();
      if (stopAfter) fake_.files.StopAfterChanges(*stopAfter);
      platform::Services services = fake_.services();
      command.run(services);
      stopped_ = fake_.files.stopped();
      // Whatever the program would still do after the stop is refused.
      app.reset();
    }
    fake_.files.Resume();
    {
      tv::MemoryTerminal terminal(80, 25);
      Responder responder(terminal, {});
      auto app = std::make_unique<RecordingApp>(fake_.services(), terminal);
      app->Init();
    }
  }

  bool stopped() const { return stopped_; }
  platform::FakeFileSystem& files() { return fake_.files; }

  Snapshot Take() {
    Snapshot snapshot;
    if (std::unique_ptr<TConfigList> list = ReadList(files())) {
      for (int i = 0; i < list->Count(); ++i) {
        const TConfigEntry& entry = *list->EntryAt(i);
        snapshot.configurations[entry.FileName()] = {
            entry.Description(), Bytes(entry.FileName() + ".A"), Bytes(entry.FileName() + ".C")};
      }
    }
    if (std::unique_ptr<TConfigState> state =
            ReadRecordFileOf<TConfigState>(files(), kStateRecordFile).record) {
      snapshot.copied = {state->CopiedDescription(), state->AutoexecCopy(), state->ConfigCopy()};
    }
    for (const std::string& root : Roots()) {
      snapshot.roots.push_back(Bytes(root + "AUTOEXEC.BAT"));
      snapshot.roots.push_back(Bytes(root + "CONFIG.SYS"));
    }
    return snapshot;
  }

  // What holds whatever the stop: the roots are the pair of the configuration QVLMGR.CFG
  // names, with its stamps, and protected as the setup asks; nothing temporary is left.
  void ExpectSound(const std::string& where) {
    std::unique_ptr<TConfigList> list = ReadList(files());
    ASSERT_NE(list, nullptr) << where;
    std::unique_ptr<TConfigState> state =
        ReadRecordFileOf<TConfigState>(files(), kStateRecordFile).record;
    ASSERT_NE(state, nullptr) << where;
    const TConfigEntry* copied = nullptr;
    for (int i = 0; i < list->Count(); ++i) {
      const TConfigEntry& entry = *list->EntryAt(i);
      EXPECT_TRUE(FileExists(files(), entry.FileName() + ".A")) << where << entry.FileName();
      EXPECT_TRUE(FileExists(files(), entry.FileName() + ".C")) << where << entry.FileName();
      if (entry.Description() == state->CopiedDescription()) copied = &entry;
    }
    ASSERT_NE(copied, nullptr) << where << "copied: " << state->CopiedDescription();
    EXPECT_EQ(FilePartOf(state->AutoexecCopy()), copied->FileName() + ".A") << where;
    EXPECT_EQ(FilePartOf(state->ConfigCopy()), copied->FileName() + ".C") << where;
    for (const std::string& root : Roots()) {
      EXPECT_TRUE(FilesMatch(files(), root + "AUTOEXEC.BAT", state->AutoexecCopy())) << where;
      EXPECT_TRUE(FilesMatch(files(), root + "CONFIG.SYS", state->ConfigCopy())) << where;
    }
    if (!command_.twoBootDrives) {
      EXPECT_EQ(GetAttribute(files(), "C:\\AUTOEXEC.BAT"), platform::kAttrReadOnly) << where;
      EXPECT_EQ(GetAttribute(files(), "C:\\CONFIG.SYS"), platform::kAttrReadOnly) << where;
    }
    for (const char* directory : {"C:\\", "C:\\QVLMGR", "D:\\"}) {
      const platform::Result<std::vector<platform::FileInfo>> entries =
          files().ListDirectory(directory);
      if (!entries) continue;
      for (const platform::FileInfo& entry : *entries) {
        EXPECT_FALSE(platform::IsTemporaryFileName(entry.name)) << where << directory << entry.name;
      }
    }
    EXPECT_FALSE(FileExists(files(), kJournalFile)) << where;
  }

 private:
  std::vector<std::string> Roots() const {
    if (command_.twoBootDrives) return {"C:\\", "D:\\"};
    return {"C:\\"};
  }
  std::string Bytes(std::string_view name) { return files().Contents(name).value_or("<missing>"); }

  // The drive as installed: the Standard Configuration in the root, the Generic one beside
  // it; the root files protected on one boot drive, left writable on two.
  void PrepareDisk() {
    platform::FakeFileSystem& disk = fake_.files;
    disk.AddDrive('D');
    disk.PutFile("C:\\QVLMGR\\DEFAULT.A",
                 "REM  Standard Configuration - AUTOEXEC.BAT\r\n@ECHO OFF\r\n",
                 platform::kAttrArchive, kDefaultStamp);
    disk.PutFile("C:\\QVLMGR\\DEFAULT.C",
                 "REM  Standard Configuration - CONFIG.SYS\r\nFILES=40\r\n", platform::kAttrArchive,
                 kDefaultStamp);
    disk.PutFile("C:\\QVLMGR\\GENERIC.A",
                 "REM  Generic Configuration - AUTOEXEC.BAT\r\nPATH C:\\DOS\r\n",
                 platform::kAttrArchive, kGenericStamp);
    disk.PutFile("C:\\QVLMGR\\GENERIC.C", "REM  Generic Configuration - CONFIG.SYS\r\nFILES=20\r\n",
                 platform::kAttrArchive, kGenericStamp);
    ASSERT_EQ(disk.ChangeDirectory("C:\\QVLMGR"), platform::DosError::None);
    TSetupRecord setup = DefaultSetupRecord();
    setup.SetRootAttribute(command_.twoBootDrives ? 0 : kRootFilesProtected);
    if (command_.twoBootDrives) setup.SetBootDrive2("D:\\");
    ASSERT_EQ(WriteRecordFile(disk, kSetupRecordFile, setup), platform::DosError::None);
    TConfigState state = DefaultConfigState();
    state.SetAutoexecCopy("DEFAULT.A");
    state.SetConfigCopy("DEFAULT.C");
    ASSERT_EQ(WriteRecordFile(disk, kStateRecordFile, state), platform::DosError::None);
    TConfigList list;
    list.Insert(std::make_unique<TConfigEntry>("Standard Configuration", "DEFAULT", 0,
                                               TConfigEntry::kBootDrive1, "", "", ""));
    list.Insert(std::make_unique<TConfigEntry>("Generic Configuration", "GENERIC", 0,
                                               TConfigEntry::kBootDrive1, "", "", ""));
    ASSERT_EQ(WriteRecordFile(disk, kConfigListFile, list), platform::DosError::None);
    for (const std::string& root : Roots()) {
      ASSERT_EQ(CopyFile(disk, "DEFAULT.A", root + "AUTOEXEC.BAT"), platform::DosError::None);
      ASSERT_EQ(CopyFile(disk, "DEFAULT.C", root + "CONFIG.SYS"), platform::DosError::None);
    }
  }

  const Command& command_;
  platform::FakeServices fake_;
  bool stopped_ = false;
};

class CrashPointTest : public ::testing::TestWithParam<Command> {
 protected:
  void SetUp() override { ASSERT_TRUE(RegisterStreamTypes()); }
};

TEST_P(CrashPointTest, EveryStopLeavesTheFilesAsBeforeOrAsAfter) {
  const Command& command = GetParam();
  Command nothing = command;
  nothing.keys.clear();
  nothing.run = [](platform::Services&) {};
  const Snapshot before = ProgramRun(nothing, std::nullopt).Take();
  ProgramRun whole(command, std::nullopt);
  const Snapshot after = whole.Take();
  whole.ExpectSound("uninterrupted: ");
  ASSERT_NE(before, after) << "the command changed nothing";

  int stops = 0;
  for (int stop = 0;; ++stop) {
    ProgramRun run(command, stop);
    if (!run.stopped()) break;
    ++stops;
    const std::string where = "stopped after " + std::to_string(stop) + " changes: ";
    const Snapshot left = run.Take();
    EXPECT_TRUE(left == before || left == after) << where << "\n"
                                                 << left << "before:\n"
                                                 << before << "after:\n"
                                                 << after;
    run.ExpectSound(where);
    if (::testing::Test::HasFailure()) break;
  }
  EXPECT_GT(stops, 3);
}

INSTANTIATE_TEST_SUITE_P(Commands, CrashPointTest, ::testing::ValuesIn(kCommands),
                         [](const ::testing::TestParamInfo<Command>& info) {
                           return info.param.name;
                         });

}  // namespace
}  // namespace qvl::testing
