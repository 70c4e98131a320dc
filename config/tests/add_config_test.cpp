// "~N~ew" and its source file dialog: the new entry and its two files with their header
// lines, the attribute of the files, the root files' protection around the copy,
// cancelling, Esc in the source dialog, a missing source, and real files on the host.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "config/config_selection.h"
#include "config/describe_config.h"
#include "config/tests/config_dialog_fixture.h"
#include "core/file_helpers.h"
#include "core/record_file.h"
#include "core/records.h"
#include "platform/host_file_system.h"
#include "platform/tests/temp_dir.h"

namespace qvl {
namespace {

// These tests run AddConfig and its source file dialog on the memory terminal and look at the
// list, the screen and the files left behind. The dialogs are modal, so a test first queues its
// steps with DescribeNewOne, WhenIdle or ThenType and only then makes the call that blocks. Each
// queued step runs when the program next waits for input, so the steps must stand in the order in
// which the dialogs appear: the description first, then the source files, then a message if one is
// expected. The fixture's list and source paths are passed in and changed by the call, which is
// why the checks after it read them.
constexpr int kSourceDialogX = 10;
constexpr int kSourceDialogY = 5;
constexpr std::string_view kRootAutoexec = "C:\\AUTOEXEC.BAT";
constexpr std::string_view kRootConfig = "C:\\CONFIG.SYS";

class AddConfigTest : public testing::ConfigDialogTest {
 protected:
  // The record types must be registered before a test writes or reads a record file. The change of
  // directory lets bare names such as NEW.A and QVLMGR.STP resolve inside C:\QVLMGR, apart from
  // the root files they are made from.
  void SetUp() override {
    ConfigDialogTest::SetUp();
    ASSERT_TRUE(RegisterRecordTypes());
    ASSERT_TRUE(RegisterConfigList());
    // The two root files differ on purpose: this one already begins with a REM line, which the new
    // header must replace, while CONFIG.SYS has none and gets the header in front of its first
    // line.
    fake.files.PutFile(kRootAutoexec, "REM Old header\r\n@ECHO OFF\r\nPATH C:\\DOS\r\n");
    fake.files.PutFile(kRootConfig, "FILES=40\r\n");
    fake.files.PutDirectory("C:\\QVLMGR");
    ASSERT_EQ(fake.files.ChangeDirectory("C:\\QVLMGR"), platform::DosError::None);
  }

  // Only tests that depend on root file protection call this; the others run with no QVLMGR.STP in
  // place.
  void PutSetup(uint16_t rootAttribute) {
    TSetupRecord setup = DefaultSetupRecord();
    setup.SetRootAttribute(rootAttribute);
    ASSERT_EQ(WriteRecordFile(fake.files, "QVLMGR.STP", setup), platform::DosError::None);
  }
  // Describes "New One" with FileName NEW and the given Attribute (0 or 1), then confirms.
  void DescribeNewOne(uint16_t attribute) {
    // The keys are pushed inside the step and not passed as its text, because the Right key is
    // needed between two pieces of text, and only for attribute 1.
    WhenIdle(
        [this, attribute] {
          EXPECT_TRUE(ScreenShows("Adding New Configuration"));
          // The file name is typed in lower case and checked later as NEW. The last two tabs lead
          // on to the attribute choice, which stands at 0 until Right moves it to 1.
          terminal->PushText("New One\tnew\t\t");
          if (attribute == 1) terminal->PushKey(tv::kbRight);
          terminal->PushText("\r");
        },
        "");
  }
  uint16_t Attribute(std::string_view name) { return GetAttribute(fake.files, name); }

  TConfigList list;
  // The list is written where the selection keeps it, QVLMGR.DAT.
  SaveListFunction saveList = [this](TConfigList& changed) {
    return SaveConfigList(services, changed);
  };
  // A marker no dialog would produce: a test that still finds it afterwards knows the source
  // dialog never handed back its paths.
  std::string sourceAutoexec = "left over";
  std::string sourceConfig = "left over";
};

TEST_F(AddConfigTest, SourceDialogOffersTheRootFilesOfDriveC) {
  const TConfigEntry entry("Work", "WORK", 0, 1, "", "", "");
  WhenIdle(
      [&] {
        const int row = Y(kSourceDialogY, 0);
        EXPECT_NE(terminal->RawText(row).find("Work Files"), std::string::npos);
        EXPECT_EQ(FrontHelpContext(), 0);
        EXPECT_EQ(ScreenAt(X(kSourceDialogX, 1), Y(kSourceDialogY, 2), 58),
                  "        Enter Path & Filename for Each File Below,        ");
        EXPECT_EQ(ScreenAt(X(kSourceDialogX, 1), Y(kSourceDialogY, 3), 58),
                  "            Or Accept Default Path & Filename:            ");
        EXPECT_EQ(ScreenAt(X(kSourceDialogX, 12), Y(kSourceDialogY, 5), 34),
                  " AUTOEXEC.BAT  C:\\AUTOEXEC.BAT    ");
        EXPECT_EQ(ScreenAt(X(kSourceDialogX, 14), Y(kSourceDialogY, 6), 32),
                  " CONFIG.SYS  C:\\CONFIG.SYS      ");
        EXPECT_NE(ScreenAt(X(kSourceDialogX, 24), Y(kSourceDialogY, 8), 12).find("Install"),
                  std::string::npos);
        EXPECT_FALSE(ScreenShows("Cancel"));
      },
      "\r");
  // The old contents of both strings must not show up in the dialog; they are overwritten with the
  // defaults.
  EXPECT_TRUE(AskSourceFiles(services, entry, sourceAutoexec, sourceConfig));
  EXPECT_EQ(sourceAutoexec, kDefaultSourceAutoexec);
  EXPECT_EQ(sourceConfig, kDefaultSourceConfig);
}

// Esc does not cancel here: the call still returns true and hands back the typed paths. The typed
// text replaces the default path in each field and is not added to it.
TEST_F(AddConfigTest, SourceDialogTakesWhatItShowsAlsoOnEsc) {
  const TConfigEntry entry("Work", "WORK", 0, 1, "", "", "");
  ThenType("a:\\auto.bat\tb:\\conf.sys\x1b");
  EXPECT_TRUE(AskSourceFiles(services, entry, sourceAutoexec, sourceConfig));
  EXPECT_EQ(sourceAutoexec, "a:\\auto.bat");
  EXPECT_EQ(sourceConfig, "b:\\conf.sys");
}

TEST_F(AddConfigTest, NewConfigurationFromTheRootFiles) {
  struct Case {
    uint16_t attribute;
    uint16_t filesAfter;
  };
  for (const Case c : {Case{0, platform::kAttrArchive}, Case{1, platform::kAttrReadOnly}}) {
    // Only the list is emptied between the passes, so that entry 0 is the new one again; nothing
    // here removes the NEW.A and NEW.C of the first pass.
    list.FreeAll();
    DescribeNewOne(c.attribute);
    WhenIdle([&] { EXPECT_TRUE(ScreenShows("New One Files")); }, "\r");
    AddConfig(services, list, saveList, sourceAutoexec, sourceConfig);

    ASSERT_EQ(list.Count(), 1);
    const TConfigEntry& added = *list.EntryAt(0);
    EXPECT_EQ(added.Description(), "New One");
    EXPECT_EQ(added.FileName(), "NEW");
    EXPECT_EQ(added.Attribute(), c.attribute);
    EXPECT_EQ(added.Destination(), TConfigEntry::kBootDrive1);
    EXPECT_EQ(added.Password(), "");
    EXPECT_EQ(sourceAutoexec, kRootAutoexec);
    EXPECT_EQ(sourceConfig, kRootConfig);
    // The line "REM Old header" is gone and the rest of the file follows unchanged. In NEW.C the
    // line FILES=40 survives, since it was no header.
    EXPECT_EQ(fake.files.Contents("NEW.A"),
              "REM  New One - AUTOEXEC.BAT\r\n@ECHO OFF\r\nPATH C:\\DOS\r\n");
    EXPECT_EQ(fake.files.Contents("NEW.C"), "REM  New One - CONFIG.SYS\r\nFILES=40\r\n");
    EXPECT_EQ(Attribute("NEW.A"), c.filesAfter);
    EXPECT_EQ(Attribute("NEW.C"), c.filesAfter);
  }
}

TEST_F(AddConfigTest, TheListIsSavedWithTheNewEntryAtOnce) {
  DescribeNewOne(0);
  ThenType("\r");
  AddConfig(services, list, saveList, sourceAutoexec, sourceConfig);
  // Reading the file back shows that AddConfig called the save function itself; the test never
  // saves the list.
  RecordRead<TConfigList> saved = ReadRecordFileOf<TConfigList>(fake.files, "QVLMGR.DAT");
  ASSERT_NE(saved.record, nullptr);
  ASSERT_EQ(saved.record->Count(), 1);
  EXPECT_EQ(saved.record->EntryAt(0)->FileName(), "NEW");
}

TEST_F(AddConfigTest, AListThatIsNotSavedTakesTheNewFilesBack) {
  // With attribute 1 the new files are meant to end up read-only, so taking them back must work
  // for protected files too.
  for (const uint16_t attribute : {0, 1}) {
    list.FreeAll();
    int saves = 0;
    // The checks inside the function fix the order: both files exist and the entry is in the list
    // before the save runs. Returning false must then undo both.
    const SaveListFunction failingSave = [&](TConfigList& changed) {
      ++saves;
      EXPECT_EQ(changed.Count(), 1) << "the entry is in the list it saves";
      EXPECT_TRUE(FileExists(fake.files, "NEW.A")) << "the files are made first";
      EXPECT_TRUE(FileExists(fake.files, "NEW.C"));
      return false;
    };
    DescribeNewOne(attribute);
    ThenType("\r");
    AddConfig(services, list, failingSave, sourceAutoexec, sourceConfig);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(list.Count(), 0) << attribute;
    EXPECT_FALSE(FileExists(fake.files, "NEW.A")) << attribute;
    EXPECT_FALSE(FileExists(fake.files, "NEW.C")) << attribute;
  }
}

TEST_F(AddConfigTest, ProtectedRootFilesAreProtectedAgainAfterwards) {
  PutSetup(1);
  fake.files.SetAttribute(kRootAutoexec, platform::kAttrReadOnly);
  fake.files.SetAttribute(kRootConfig, platform::kAttrReadOnly);
  DescribeNewOne(0);
  // This second step runs while the source dialog waits, so the protection has to be lifted before
  // the dialog opens, not just before the copy.
  WhenIdle(
      [&] {
        EXPECT_EQ(Attribute(kRootAutoexec), platform::kAttrArchive) << "open while copied";
        EXPECT_EQ(Attribute(kRootConfig), platform::kAttrArchive);
      },
      "\r");
  AddConfig(services, list, saveList, sourceAutoexec, sourceConfig);
  EXPECT_EQ(list.Count(), 1);
  // The attribute goes from read-only to archive during the command and back to read-only after
  // it.
  EXPECT_EQ(Attribute(kRootAutoexec), platform::kAttrReadOnly);
  EXPECT_EQ(Attribute(kRootConfig), platform::kAttrReadOnly);
  EXPECT_TRUE(FileExists(fake.files, "NEW.C"));
}

TEST_F(AddConfigTest, CancelAddsNothing) {
  // Esc in the first dialog ends the command, in contrast to Esc in the source dialog, which
  // accepts.
  ThenType("New One\tnew\x1b");
  AddConfig(services, list, saveList, sourceAutoexec, sourceConfig);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_FALSE(FileExists(fake.files, "NEW.A"));
  EXPECT_FALSE(FileExists(fake.files, "NEW.C"));
  EXPECT_EQ(sourceAutoexec, "left over") << "no source dialog";
}

TEST_F(AddConfigTest, MissingSourceIsReportedAndLeavesNothingBehind) {
  PutSetup(1);
  fake.files.SetAttribute(kRootAutoexec, platform::kAttrReadOnly);
  fake.files.SetAttribute(kRootConfig, platform::kAttrReadOnly);
  DescribeNewOne(1);
  // The tab keeps the default AUTOEXEC.BAT, which exists, and only the second path is wrong. One
  // good source must not leave a NEW.A without its NEW.C.
  ThenType("\tc:\\missing.sys\r");
  WhenIdle(
      [&] {
        EXPECT_GE(Bells(), 1);
        EXPECT_TRUE(ScreenShows("c:\\missing.sys")) << ScreenText();
      },
      "\r");
  AddConfig(services, list, saveList, sourceAutoexec, sourceConfig);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_FALSE(FileExists(fake.files, "NEW.A"));
  EXPECT_FALSE(FileExists(fake.files, "NEW.C"));
  // The failing path has to restore the protection of the root files as well.
  EXPECT_EQ(Attribute(kRootAutoexec), platform::kAttrReadOnly);
  EXPECT_EQ(Attribute(kRootConfig), platform::kAttrReadOnly);
}

// The record bytes are given with an explicit length of 8, because a string built from the pointer
// alone would end at the first zero byte.
TEST_F(AddConfigTest, AListThatCannotGrowSaysSoAndMakesNoFile) {
  // Count 0, Limit 0, Delta 0: a stored list with no room and no growth step.
  fake.files.PutFile("FULL.DAT", std::string("\x16\x27\0\0\0\0\0\0", 8));
  RecordRead<TConfigList> full = ReadRecordFileOf<TConfigList>(fake.files, "FULL.DAT");
  ASSERT_NE(full.record, nullptr);
  DescribeNewOne(0);
  WhenIdle(
      [&] {
        EXPECT_EQ(Bells(), 1);
        EXPECT_TRUE(ScreenShows("The List Of Configurations Is Full.")) << ScreenText();
      },
      "\r");
  AddConfig(services, *full.record, saveList, sourceAutoexec, sourceConfig);
  EXPECT_EQ(full.record->Count(), 0);
  EXPECT_FALSE(FileExists(fake.files, "NEW.A"));
  EXPECT_FALSE(FileExists(fake.files, "NEW.C"));
  EXPECT_EQ(sourceAutoexec, "left over") << "no source dialog";
  // An expectation inside a step that never ran would go unnoticed, so the empty queue proves that
  // the message step was reached.
  EXPECT_EQ(terminal->PendingActions(), 0u) << "the message was shown";
}

TEST_F(AddConfigTest, SourceDialogRefusedForLackOfMemoryEndsTheCommand) {
  WhenIdle(
      [&] {
        terminal->PushText("New One\tnew\r");
        // Memory runs low only once the description dialog is already open, so the refusal hits
        // the next dialog and not this one.
        app->lowMemory = true;
      },
      "");
  AddConfig(services, list, saveList, sourceAutoexec, sourceConfig);
  EXPECT_EQ(app->outOfMemoryCalls, 1);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_FALSE(FileExists(fake.files, "NEW.A"));
  EXPECT_FALSE(FileExists(fake.files, "NEW.C"));
}

TEST_F(AddConfigTest, ReadOnlyFilesOnTheHost) {
  platform::testing::TempDir temp;
  // Drive C: is mapped to the temporary directory and the program directory below it is the
  // current one, so the root files and the new files land in separate host directories.
  const std::string program = temp.MakeSubdirectory("QVLMGR");
  platform::HostFileSystem host({{'C', temp.path()}}, program);
  std::ofstream(temp.path() + "/AUTOEXEC.BAT") << "@ECHO OFF\r\n";
  std::ofstream(temp.path() + "/CONFIG.SYS") << "FILES=40\r\n";
  // The fixture's services with only the file system exchanged. The members are filled by
  // position, so their order must match the declaration of Services.
  platform::Services onHost{host,
                            services.clock,
                            services.environment,
                            services.console,
                            services.memory,
                            services.machine,
                            services.printer,
                            services.machineProbe};
  // The fixture's saveList would write to the fake file system, so the host run needs a save
  // function of its own.
  const SaveListFunction saveOnHost = [&onHost](TConfigList& changed) {
    return SaveConfigList(onHost, changed);
  };
  DescribeNewOne(1);
  ThenType("\r");
  AddConfig(onHost, list, saveOnHost, sourceAutoexec, sourceConfig);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(GetAttribute(host, "NEW.A"), platform::kAttrReadOnly);
  EXPECT_EQ(GetAttribute(host, "NEW.C"), platform::kAttrReadOnly);
  // Beyond the reported attribute, the protection must really hold: opening the file for writing
  // is refused.
  EXPECT_EQ(host.Open("NEW.A", platform::OpenMode::Write).error(),
            platform::DosError::AccessDenied);
  std::ifstream made(program + "/NEW.C");
  // The extra parentheses around the first argument are needed; without them the line would
  // declare a function instead of a string.
  const std::string text((std::istreambuf_iterator<char>(made)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "REM  New One - CONFIG.SYS\r\nFILES=40\r\n");
}

}  // namespace
}  // namespace qvl
