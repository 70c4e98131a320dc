// Start-up: the configuration state record, the setup record, the root files, the
// commands disabled for the run and the messages about damaged files and unmapped drives.
#include <gtest/gtest.h>

#include <optional>

#include "shell/commands.h"
#include "shell/tests/shell_test_support.h"
#include "tv/dialogs/dialog.h"
#include "tv/views/desktop.h"

namespace qvl::testing {
namespace {

using platform::kAttrArchive;
using platform::kAttrReadOnly;

// The bytes of a configuration state record file, built field by field.
std::string StateFileImage(std::string_view active, std::string_view copied,
                           std::string_view autoexecCopy, std::string_view configCopy) {
  // The image starts as zeros, so the bytes a short text leaves unused in its field compare as
  // zero. The offsets are absolute; a change to the record's layout must be followed here by hand.
  std::string image(321, '\0');
  // Words are stored low byte first: the type number 10011 is 0x271B and becomes the bytes 1B 27.
  auto word = [&](size_t offset, uint16_t value) {
    image[offset] = static_cast<char>(value & 0xFF);
    image[offset + 1] = static_cast<char>(value >> 8);
  };
  // A text is a length byte followed by its characters. "Work" at offset 2 puts 4 in byte 2 and
  // the letters in bytes 3 to 6. The replacement is as long as what it replaces, so the image
  // keeps its 321 bytes; a text too long for its field would run into the next one.
  auto text = [&](size_t offset, std::string_view value) {
    image[offset] = static_cast<char>(value.size());
    image.replace(offset + 1, value.size(), value);
  };
  word(0, 10011);
  text(2, active);
  text(48, copied);
  text(94, autoexecCopy);
  text(174, configCopy);
  word(310, 1);  // 24-hour clock
  word(312, 1);  // with seconds
  text(314, "1");
  return image;
}

// Fields not named here keep their default values, which must agree with the fixed values in
// StateFileImage, since the tests compare the two byte for byte.
TConfigState StateWith(std::string_view active, std::string_view copied,
                       std::string_view autoexecCopy, std::string_view configCopy) {
  TConfigState state = DefaultConfigState();
  state.SetActiveDescription(active);
  state.SetCopiedDescription(copied);
  state.SetAutoexecCopy(autoexecCopy);
  state.SetConfigCopy(configCopy);
  return state;
}

using StartUpTest = ShellTest;

// With no state record on disk, start-up takes the default one, whose copies are DEFAULT.A and
// DEFAULT.C, and writes it. The missing AUTOEXEC.BAT comes back from DEFAULT.A with that file's
// stamp as well as its text.
TEST_F(StartUpTest, FirstRunWritesTheDefaultStateRecordAndRestoresTheRootAutoexec) {
  files().Delete(kRootAutoexec);
  MakeApp();
  EXPECT_EQ(files().Contents(kStateRecordFile),
            StateFileImage("Standard Configuration", "Standard Configuration",
                           "C:\\QVLMGR\\DEFAULT.A", "C:\\QVLMGR\\DEFAULT.C"));
  EXPECT_EQ(files().Contents(kRootAutoexec), files().Contents(kDefaultAutoexec));
  EXPECT_EQ(files().GetStamp(kRootAutoexec).value(), files().GetStamp(kDefaultAutoexec).value());
  EXPECT_EQ(files().Contents(kRootConfigSys), "FILES=40\r\n");  // present: left alone
  EXPECT_FALSE(FileExists(files(), kSetupRecordFile));  // the setup record is never written here
  EXPECT_EQ(fake.console.output().find('\a'), std::string::npos);  // nothing to complain about
}

TEST_F(StartUpTest, EndsWithTheAvailableConfigurationsDialogOnce) {
  NewApp();
  int selections = 0;
  bool stateWrittenBefore = false;
  WhenIdle(
      [&] {
        // The cast gives null when the front view is not a dialog, so the title is looked at only
        // for a real one.
        auto* dialog = dynamic_cast<tv::TDialog*>(tv::TProgram::deskTop->First());
        if (dialog != nullptr && dialog->title == "Available Configurations") ++selections;
        stateWrittenBefore = FileExists(files(), kStateRecordFile);
      },
      {tv::kbEsc});
  // Init runs the dialog and returns once it is closed, so the idle step that presses Esc has to
  // be queued before this call.
  app->Init();
  EXPECT_EQ(selections, 1);
  EXPECT_TRUE(stateWrittenBefore);
  // Closing it wrote the empty list of a first run.
  EXPECT_EQ(files().Contents(kConfigListFile)->size(), 8u);

  // The Select command (Alt-F1) opens it again.
  WhenIdle([&] { ++selections; }, {tv::kbAltF1});
  WhenIdle(
      [&] {
        auto* dialog = dynamic_cast<tv::TDialog*>(tv::TProgram::deskTop->First());
        if (dialog != nullptr && dialog->title == "Available Configurations") ++selections;
      },
      {tv::kbEsc});
  RunScript();
  // One from start-up, one from the step that presses Alt-F1, which counts unconditionally, and
  // one from the dialog that key opened.
  EXPECT_EQ(selections, 3);
  EXPECT_EQ(app->commands, (std::vector<uint16_t>{cmSelectConfig, tv::cmQuit}));
}

// The copied description names what was last put in the root, and start-up takes it over as
// active: Old/Work on disk becomes Work/Work. The copied fields stay as they were.
TEST_F(StartUpTest, TheCopiedConfigurationBecomesTheActiveOne) {
  PutRecord(kStateRecordFile, StateWith("Old", "Work", "WORK.A", "WORK.C"));
  MakeApp();
  EXPECT_EQ(files().Contents(kStateRecordFile), StateFileImage("Work", "Work", "WORK.A", "WORK.C"));
}

// The record is written back only when start-up changed it: its old stamp shows which.
TEST_F(StartUpTest, AnUnchangedStateRecordIsNotWrittenAgain) {
  const platform::DosStamp old{0x3021, 0x1000};
  for (const bool changed : {false, true}) {
    // Work/Work leaves start-up nothing to take over, while Old/Work makes it change the active
    // description. Both rounds end with the same contents, so only the stamp can tell a rewrite
    // from an untouched file.
    PutRecord(kStateRecordFile, StateWith(changed ? "Old" : "Work", "Work", "WORK.A", "WORK.C"));
    // The stamp is set after PutRecord, as writing the file would otherwise decide it.
    files().SetStamp(kStateRecordFile, old);
    MakeApp();
    EXPECT_EQ(files().Contents(kStateRecordFile),
              StateFileImage("Work", "Work", "WORK.A", "WORK.C"));
    EXPECT_EQ(files().GetStamp(kStateRecordFile).value() == old, !changed) << changed;
    Finish();
  }
}

// The sources are the copies named in the state record, not DEFAULT.A and DEFAULT.C. Their names
// carry no directory and are found in the program's own, C:\QVLMGR.
TEST_F(StartUpTest, MissingRootFilesAreRestoredFromTheRecordedCopies) {
  files().PutFile("C:\\QVLMGR\\WORK.A", "REM  Work - AUTOEXEC.BAT\r\n");
  files().PutFile("C:\\QVLMGR\\WORK.C", "REM  Work - CONFIG.SYS\r\n");
  PutRecord(kStateRecordFile, StateWith("Work", "Work", "WORK.A", "WORK.C"));
  files().Delete(kRootAutoexec);
  files().Delete(kRootConfigSys);
  MakeApp();
  EXPECT_EQ(files().Contents(kRootAutoexec), "REM  Work - AUTOEXEC.BAT\r\n");
  EXPECT_EQ(files().Contents(kRootConfigSys), "REM  Work - CONFIG.SYS\r\n");
}

TEST_F(StartUpTest, ARootFileThatCannotBeRestoredIsReported) {
  files().Delete(kRootConfigSys);
  files().Delete(kDefaultConfig);
  NewApp();
  std::string screen;
  // Idle steps are used up in order: the first wait is the message, read and closed with Enter,
  // and the next is the start-up selection. CloseStartUpSelection must therefore be queued second.
  WhenIdle([&] { screen = ScreenText(); }, {tv::kbEnter});
  CloseStartUpSelection();
  app->Init();
  EXPECT_NE(screen.find("C:\\CONFIG.SYS Is Missing And Could Not Be"), std::string::npos) << screen;
  EXPECT_NE(screen.find("From C:\\QVLMGR\\DEFAULT.C:"), std::string::npos) << screen;
  EXPECT_NE(screen.find("File not found."), std::string::npos) << screen;
  EXPECT_NE(fake.console.output().find('\a'), std::string::npos);
}

// One row of the protection table. rootAttribute goes into the setup record, 1 for protected and 0
// for writable; before is set on both root files ahead of start-up; the last two are the exact
// attributes expected afterwards.
struct ProtectionCase {
  uint16_t rootAttribute;
  uint16_t before;
  uint16_t afterStartUp;
  uint16_t afterShutDown;
};

class RootProtectionTest : public ShellTest,
                           public ::testing::WithParamInterface<ProtectionCase> {};

// The setup record and the attributes must be in place before MakeApp, since start-up acts on
// both. In the row {0, read-only, read-only, archive}, the files pass start-up untouched and only
// Finish makes them archived.
TEST_P(RootProtectionTest, FollowsRootAttributeAtStartUpAndShutDown) {
  const ProtectionCase& c = GetParam();
  TSetupRecord setup = DefaultSetupRecord();
  setup.SetRootAttribute(c.rootAttribute);
  PutRecord(kSetupRecordFile, setup);
  files().SetAttribute(kRootAutoexec, c.before);
  files().SetAttribute(kRootConfigSys, c.before);
  MakeApp();
  EXPECT_EQ(Attribute(kRootAutoexec), c.afterStartUp);
  EXPECT_EQ(Attribute(kRootConfigSys), c.afterStartUp);
  Finish();
  EXPECT_EQ(Attribute(kRootAutoexec), c.afterShutDown);
  EXPECT_EQ(Attribute(kRootConfigSys), c.afterShutDown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RootProtectionTest,
    ::testing::Values(
        // Protected: set read-only even when another program left them archived.
        ProtectionCase{1, kAttrArchive, kAttrReadOnly, kAttrReadOnly},
        ProtectionCase{1, kAttrReadOnly, kAttrReadOnly, kAttrReadOnly},
        // Writable: left as found at start-up, archived at shut-down.
        ProtectionCase{0, kAttrReadOnly, kAttrReadOnly, kAttrArchive},
        ProtectionCase{0, kAttrArchive, kAttrArchive, kAttrArchive}));

// Restoring and protecting work together: the file is copied back first and then made read-only,
// within the same start-up.
TEST_F(StartUpTest, ProtectedRootFilesAreRestoredToo) {
  TSetupRecord setup = DefaultSetupRecord();
  setup.SetRootAttribute(1);
  PutRecord(kSetupRecordFile, setup);
  files().Delete(kRootAutoexec);
  MakeApp();
  EXPECT_EQ(files().Contents(kRootAutoexec), files().Contents(kDefaultAutoexec));
  EXPECT_EQ(Attribute(kRootAutoexec), kAttrReadOnly);
}

TEST_F(StartUpTest, ADamagedStateRecordIsKeptAsideAndTheUserIsTold) {
  // Read low byte first, the first two bytes give 0x2712, which is not the 10011 a state record
  // begins with, so the file is rejected by its type.
  const std::string damaged = "\x12\x27 not a state record";  // type number 10002
  files().PutFile(kStateRecordFile, damaged);
  NewApp();
  std::string screen;
  WhenIdle([&] { screen = ScreenText(); }, {tv::kbEnter});
  CloseStartUpSelection();
  app->Init();
  EXPECT_NE(screen.find("Error"), std::string::npos) << screen;
  EXPECT_NE(screen.find("QVLMGR.CFG Is Damaged."), std::string::npos) << screen;
  EXPECT_NE(screen.find("It Was Kept As QVLMGR.CF0."), std::string::npos) << screen;
  // Equal first and last positions mean that no second bell was rung.
  EXPECT_EQ(fake.console.output().find("\a"), fake.console.output().rfind("\a"));  // once
  // The name for the kept file replaces the last letter of the extension with 0, so CFG becomes
  // CF0. The bytes are kept unchanged, and a default record takes the old name.
  EXPECT_EQ(files().Contents("C:\\QVLMGR\\QVLMGR.CF0"), damaged);
  EXPECT_EQ(files().Contents(kStateRecordFile),
            StateFileImage("Standard Configuration", "Standard Configuration",
                           "C:\\QVLMGR\\DEFAULT.A", "C:\\QVLMGR\\DEFAULT.C"));
  Finish();  // shut-down finds the new file sound: no second message (the script has none)
}

TEST_F(StartUpTest, ADamagedSetupRecordIsKeptAsideAndTheDefaultUsed) {
  // The length is passed because a plain C string would end at the first zero and leave the file
  // empty.
  files().PutFile(kSetupRecordFile, std::string("\0\0", 2));
  files().SetAttribute(kRootAutoexec, kAttrReadOnly);
  NewApp();
  std::string screen;
  WhenIdle([&] { screen = ScreenText(); }, {tv::kbEnter});
  CloseStartUpSelection();
  app->Init();
  EXPECT_NE(screen.find("QVLMGR.STP Is Damaged."), std::string::npos) << screen;
  EXPECT_TRUE(FileExists(files(), "QVLMGR.ST0"));
  // Unlike the state record, a damaged setup record gets no new file in its place; the default
  // serves for this run only.
  EXPECT_FALSE(FileExists(files(), kSetupRecordFile));
  EXPECT_EQ(Attribute(kRootAutoexec), kAttrReadOnly);  // the default leaves them as found
}

TEST_F(StartUpTest, AnUnmappedBootDriveIsReportedWithTheVariableToSet) {
  TSetupRecord setup = DefaultSetupRecord();
  setup.SetBootDrive1("D:\\");
  PutRecord(kSetupRecordFile, setup);
  NewApp();
  std::string screen;
  WhenIdle([&] { screen = ScreenText(); }, {tv::kbEnter});
  CloseStartUpSelection();
  app->Init();
  EXPECT_NE(screen.find("Drive D: Is Not Mapped."), std::string::npos) << screen;
  EXPECT_NE(screen.find("QVL_DRIVE_D"), std::string::npos) << screen;
  EXPECT_EQ(fake.console.output().find("\a"), fake.console.output().rfind("\a"));  // once
  EXPECT_TRUE(FileExists(files(), kStateRecordFile));  // start-up carried on
  // No key is queued for shut-down, so it must not show the drive message again.
  Finish();
}

TEST_F(StartUpTest, ADriveVariableThatNamesNoDirectorySaysSo) {
  TSetupRecord setup = DefaultSetupRecord();
  setup.SetBootDrive1("D:\\");
  PutRecord(kSetupRecordFile, setup);
  fake.environment.Set("QVL_DRIVE_D", "/home/user/dos/d");  // not mapped: no such directory
  NewApp();
  std::string screen;
  WhenIdle([&] { screen = ScreenText(); }, {tv::kbEnter});
  CloseStartUpSelection();
  app->Init();
  EXPECT_NE(screen.find("Drive D: Is Not Mapped."), std::string::npos) << screen;
  EXPECT_NE(screen.find("QVL_DRIVE_D Is Set To"), std::string::npos) << screen;
  EXPECT_NE(screen.find("/home/user/dos/d"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Which Is Not A Directory."), std::string::npos) << screen;
  // The advice to set the variable would mislead here, as it is set already; the message gives its
  // value instead.
  EXPECT_EQ(screen.find("Set QVL_DRIVE_D"), std::string::npos) << screen;
  EXPECT_EQ(fake.console.output().find("\a"), fake.console.output().rfind("\a"));  // once
  Finish();
}

TEST_F(StartUpTest, AStateRecordThatCannotBeWrittenIsReported) {
  // Active and copied differ, so start-up has a change to write back. With Work in both it would
  // not write, and the read-only attribute set next would go unnoticed.
  PutRecord(kStateRecordFile, StateWith("Old", "Work", "WORK.A", "WORK.C"));
  files().SetAttribute(kStateRecordFile, kAttrReadOnly);
  NewApp();
  std::string screen;
  WhenIdle([&] { screen = ScreenText(); }, {tv::kbEnter});
  CloseStartUpSelection();
  app->Init();
  EXPECT_NE(screen.find("QVLMGR.CFG Could Not Be Written:"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Access denied."), std::string::npos) << screen;
}

// A record that cannot be opened counts as neither missing nor damaged. Treating it as missing
// would put the defaults over the user's data, and the comparison at the end would show it.
TEST_F(StartUpTest, AStateRecordThatCannotBeReadIsReportedAndNotOverwritten) {
  PutRecord(kStateRecordFile, StateWith("Old", "Work", "WORK.A", "WORK.C"));
  const std::optional<std::string> before = files().Contents(kStateRecordFile);
  files().FailOpens(kStateRecordFile, 1, platform::DosError::AccessDenied);
  NewApp();
  std::string screen;
  WhenIdle([&] { screen = ScreenText(); }, {tv::kbEnter});
  CloseStartUpSelection();
  app->Init();
  EXPECT_NE(screen.find("QVLMGR.CFG Cannot Be Read."), std::string::npos) << screen;
  EXPECT_EQ(files().Contents(kStateRecordFile), before);
}

// The processor SYSINFO.DAT names decides; the examination at start-up writes the file
// (the start-up tests of the system reports cover that), so the step is run on its own here.
TEST_F(StartUpTest, ProcessorsWithoutCmosDisableTheCmosCommand) {
  struct Case {
    std::string_view processor;
    bool enabled;
  };
  // Names are compared with regard to case: "NEC V20" disables the command, "nec v20" does not. A
  // name that is not recognised leaves the command enabled.
  const Case cases[] = {{"Intel 8088", false}, {"Intel 8086", false},  {"NEC V20", false},
                        {"NEC V30", false},    {"Intel 80188", false}, {"Intel 80186", false},
                        {"Intel 80286", true}, {"nec v20", true}};
  MakeApp();
  platform::Services services = fake.services();
  for (const Case& c : cases) {
    TSysInfoRecord info =
        TSysInfoRecord("", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "");
    info.SetProcessor(c.processor);
    PutRecord(kSysInfoFileName, info);
    // Enabling the command anew keeps one round's result out of the next: after Intel 80186 has
    // disabled it, the Intel 80286 row must still find it enabled.
    tv::TView::EnableCommand(cmCmosValues);
    DisableCmosWithoutCmos(services);
    EXPECT_EQ(tv::TView::CommandEnabled(cmCmosValues), c.enabled) << c.processor;
  }
  // Without the file no processor is known, and the command stays enabled.
  files().Delete(kSysInfoFileName);
  DisableCmosWithoutCmos(services);
  EXPECT_TRUE(tv::TView::CommandEnabled(cmCmosValues));
}

// After the examination the processor it wrote decides without the file; when it could not
// write SYSINFO.DAT, the file left from before does.
TEST_F(StartUpTest, TheExaminedProcessorDecidesTheCmosCommand) {
  // written is the result of writing SYSINFO.DAT, examined the processor found, and inFile the one
  // an existing file names, with nullopt for no file.
  struct Case {
    platform::DosError written;
    std::string_view examined;
    std::optional<std::string_view> inFile;
    bool enabled;
  };
  // In the second row the examined 80286 wins over the NEC V20 in the file. In the third the write
  // failed, so the file's 8088 counts. The last has neither source and leaves the command enabled.
  const Case cases[] = {
      {platform::DosError::None, "NEC V20", std::nullopt, false},
      {platform::DosError::None, "Intel 80286", "NEC V20", true},
      {platform::DosError::AccessDenied, "", "Intel 8088", false},
      {platform::DosError::AccessDenied, "", "Intel 80386", true},
      {platform::DosError::AccessDenied, "", std::nullopt, true},
  };
  MakeApp();
  platform::Services services = fake.services();
  for (const Case& c : cases) {
    // Deleting first matters for the rows without a file, which would otherwise read the one left
    // by start-up or by an earlier round.
    files().Delete(kSysInfoFileName);
    if (c.inFile) {
      TSysInfoRecord info =
          TSysInfoRecord("", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "");
      info.SetProcessor(*c.inFile);
      PutRecord(kSysInfoFileName, info);
    }
    ExaminationErrors examined;
    examined.sysInfo = c.written;
    examined.writtenProcessor = std::string(c.examined);
    tv::TView::EnableCommand(cmCmosValues);
    DisableCmosWithoutCmos(services, examined);
    EXPECT_EQ(tv::TView::CommandEnabled(cmCmosValues), c.enabled)
        << c.examined << c.inFile.value_or("");
  }
}

TEST_F(StartUpTest, SizesTheEditorPoolFromTheFreeMemory) {
  // The free memory must be set before MakeApp, because start-up sizes the pool from it. A
  // paragraph is 16 bytes, so the 1152 expected are 18432 bytes out of 102400.
  fake.memory.SetAvailableBytes(100 * 1024);
  MakeApp();
  EXPECT_EQ(app->editorPoolParagraphs(), 1152u);
}

}  // namespace
}  // namespace qvl::testing
