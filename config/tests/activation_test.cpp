// Activation: the configuration files made from source files, the copy onto one or two boot
// drives with the backslash rule, stamps and sizes kept, the state record updated only for
// what was copied, failed copies reported and harmless, the protection around each write,
// and the "~L~oad" and "E~x~ecute" bodies.
#include "config/activation.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "config/tests/activation_fixture.h"
#include "platform/machine.h"
#include "platform/temporary_name.h"

namespace qvl {
namespace {

using platform::DosError;
using platform::kAttrArchive;
using platform::kAttrReadOnly;
using testing::Drives;
using testing::kOldRootAutoexec;
using testing::kOldRootConfigSys;
using testing::kRootAutoexec;
using testing::kRootConfigSys;

constexpr std::string_view kStandard = "Standard Configuration";
// First-run copies are recorded with their directory, whereas an activation records bare names
// such as "WORK.A".
constexpr std::string_view kDefaultAutoexecCopy = "C:\\QVLMGR\\DEFAULT.A";
constexpr std::string_view kDefaultConfigCopy = "C:\\QVLMGR\\DEFAULT.C";

// Shared expectations for the tests below. They read through setupFiles, so checking a result adds
// nothing to the log of the code under test.
class ActivationTest : public testing::ActivationFixture {
 protected:
  // The state of a first run: the standard configuration recorded as copied.
  void PutFirstRunState() { PutState(kStandard, kDefaultAutoexecCopy, kDefaultConfigCopy); }

  void ExpectRootHolds(std::string_view prefix, const TConfigEntry& entry) {
    const std::string a = entry.FileName() + ".A";
    const std::string c = entry.FileName() + ".C";
    // The prefix is joined as it stands, so "C:\X" means C:\XAUTOEXEC.BAT. The configuration's
    // copies have no directory and are found in the current one, C:\QVLMGR.
    for (auto [copy, root] : {std::pair{a, std::string(prefix) + "AUTOEXEC.BAT"},
                              std::pair{c, std::string(prefix) + "CONFIG.SYS"}}) {
      EXPECT_EQ(Contents(root), Contents(copy)) << root;
      EXPECT_EQ(Stamp(root), Stamp(copy)) << root;
      EXPECT_TRUE(FilesMatch(*setupFiles, root, copy)) << root;
    }
  }
  // No temporary file is left in the program's directory or a root.
  void ExpectNoTemporaries() {
    // Both kinds of drives provide all three directories, so value() has a listing to return even
    // in tests that use only C:.
    for (const char* directory : {"C:\\", "C:\\QVLMGR", "D:\\"}) {
      const std::vector<platform::FileInfo> entries = setupFiles->ListDirectory(directory).value();
      for (const platform::FileInfo& entry : entries) {
        EXPECT_FALSE(platform::IsTemporaryFileName(entry.name)) << directory << entry.name;
      }
    }
    // QVLMGR.JNL is written after staging and before the files are replaced, and it must be gone
    // once the operation ends, whether it succeeded or failed.
    EXPECT_FALSE(FileExists(*setupFiles, "QVLMGR.JNL"));
  }
  void ExpectRootUntouched() {
    EXPECT_EQ(Contents(kRootAutoexec), kOldRootAutoexec);
    EXPECT_EQ(Contents(kRootConfigSys), kOldRootConfigSys);
  }
  void ExpectStateRecords(std::string_view copied, std::string_view autoexecCopy,
                          std::string_view configCopy) {
    std::unique_ptr<TConfigState> state = State();
    // ASSERT leaves only this helper, which is enough to keep the lines below from using a null
    // record. The calling test goes on.
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->CopiedDescription(), copied);
    EXPECT_EQ(state->AutoexecCopy(), autoexecCopy);
    EXPECT_EQ(state->ConfigCopy(), configCopy);
  }
};

// CreateConfigFiles.

struct SourceCase {
  const char* name;
  // Written as the first line of both source files, without its line end.
  std::string firstLine;
  // What must stand between the new header and the second source line: nothing when the first line
  // is dropped, otherwise that line with its CR LF.
  std::string expectedAfterHeader;
};

class CreateConfigFilesTest : public ActivationTest,
                              public ::testing::WithParamInterface<SourceCase> {};

// The same first line leads both sources, so "REM  Old - AUTOEXEC.BAT" has to go from the
// CONFIG.SYS source as well. For that case NEW.A becomes the new header followed directly by "PATH
// C:\DOS".
TEST_P(CreateConfigFilesTest, HeaderLineComesFirstAndAnOldRemHeaderGoes) {
  const SourceCase& c = GetParam();
  Put("C:\\SOURCE.BAT", c.firstLine + "\r\nPATH C:\\DOS\r\n");
  Put("C:\\SOURCE.SYS", c.firstLine + "\r\nFILES=40\r\n");
  // An existing file must be replaced, not appended to.
  Put("NEW.A", "old contents\r\n");
  const TConfigEntry entry("New One", "NEW", 0, TConfigEntry::kBootDrive1, "", "", "");
  EXPECT_TRUE(CreateConfigFiles(services(), entry, "C:\\SOURCE.BAT", "C:\\SOURCE.SYS"));
  EXPECT_EQ(Contents("NEW.A"),
            "REM  New One - AUTOEXEC.BAT\r\n" + c.expectedAfterHeader + "PATH C:\\DOS\r\n");
  EXPECT_EQ(Contents("NEW.C"),
            "REM  New One - CONFIG.SYS\r\n" + c.expectedAfterHeader + "FILES=40\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CreateConfigFilesTest,
    ::testing::Values(SourceCase{"CapitalRemDropped", "REM  Old - AUTOEXEC.BAT", ""},
                      SourceCase{"LowerCaseRemKept", "rem keep me", "rem keep me\r\n"},
                      SourceCase{"OtherFirstLineKept", "@ECHO OFF", "@ECHO OFF\r\n"}),
    [](const ::testing::TestParamInfo<SourceCase>& info) { return info.param.name; });

// Only the second source is missing. The first is readable, so a NEW.A left behind would show that
// writing began before both sources were known to be there.
TEST_F(ActivationTest, CreateConfigFilesWithAMissingSourceMakesNoFile) {
  Put("C:\\SOURCE.BAT", "PATH C:\\DOS\r\n");
  const TConfigEntry entry("New One", "NEW", 0, TConfigEntry::kBootDrive1, "", "", "");
  // The answer is queued before the call because the box waits inside it, and the call returns
  // only after the Enter.
  AnswerBoxes(1);
  EXPECT_FALSE(CreateConfigFiles(services(), entry, "C:\\SOURCE.BAT", "C:\\NONE.SYS"));
  ASSERT_EQ(boxes.size(), 1u);
  // The \x03 stands in a literal of its own because a hex escape takes in all hex digits that
  // follow: joined to "Cannot", it would swallow the "Ca".
  EXPECT_EQ(boxes[0].text,
            "\x03"
            "Cannot Read\r\x03"
            "C:\\NONE.SYS\r\x03"
            "File not found.\r");
  EXPECT_FALSE(Exists("NEW.A"));
  EXPECT_FALSE(Exists("NEW.C"));
}

TEST_F(ActivationTest, CreateConfigFilesOnAFullDiskLeavesNoHalfConfiguration) {
  Put("C:\\SOURCE.BAT", "PATH C:\\DOS\r\n");
  std::string manyLines;
  // A line is 9 + 30 + 2 = 41 bytes, so the source holds 4100 bytes.
  for (int i = 0; i < 100; ++i) manyLines += "SET LINE=" + std::string(30, 'X') + "\r\n";
  Put("C:\\SOURCE.SYS", manyLines);
  const TConfigEntry entry("New One", "NEW", 0, TConfigEntry::kBootDrive1, "", "", "");
  // Set after the sources are in place, so the 1000 bytes are what is left for the new files.
  // NEW.A needs 42 bytes and fits, and NEW.C with over 4100 does not. The failure thus comes on
  // the second file, and the first must be taken away again.
  fake.files.SetDiskSpaceLimit(fake.files.UsedBytes() + 1000);
  AnswerBoxes(1);
  EXPECT_FALSE(CreateConfigFiles(services(), entry, "C:\\SOURCE.BAT", "C:\\SOURCE.SYS"));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text,
            "\x03"
            "Cannot Copy C:\\SOURCE.SYS To\r\x03"
            "NEW.C\r\x03"
            "Disk full.\r");
  EXPECT_FALSE(Exists("NEW.A"));
  EXPECT_FALSE(Exists("NEW.C"));
}

// ActivateConfig onto the boot drives.

struct PrefixCase {
  const char* name;
  // The two boot drives as the setup record holds them before the activation, with or without a
  // backslash.
  std::string bootDrive1;
  std::string bootDrive2;
  // Complete prefixes, backslash included, where the pair must be found afterwards.
  std::vector<std::string> writtenPrefixes;
  // The first boot drive expected in the caller's setup record after the call, which shows whether
  // a backslash was added there.
  std::string bootDrive1After;
};

class BootDrivePrefixTest : public ActivationTest,
                            public ::testing::WithParamInterface<std::tuple<Drives, PrefixCase>> {
 protected:
  // Replaces the base SetUp instead of extending it, since that one would prepare the fake drives
  // whatever the parameter says.
  void SetUp() override { Prepare(std::get<0>(GetParam())); }
};

TEST_P(BootDrivePrefixTest, CopiesKeepStampsAndSizesOnEveryBootDrive) {
  const PrefixCase& c = std::get<1>(GetParam());
  PutSetup(c.bootDrive1, c.bootDrive2);
  PutFirstRunState();
  // MakeConfig gives the copies stamps that differ from kRootStamp, so equal stamps in the root
  // afterwards can only have come with the copy.
  const TConfigEntry& work = MakeConfig("Work", "WORK");
  // Not const, because ActivateConfig writes the completed prefix back into it.
  TSetupRecord setup = ReadSetup();

  EXPECT_TRUE(ActivateConfig(services(), setup, work));

  EXPECT_EQ(setup.BootDrive1(), c.bootDrive1After);
  for (const std::string& prefix : c.writtenPrefixes) ExpectRootHolds(prefix, work);
  // With "C:\X" the files written are C:\XAUTOEXEC.BAT and C:\XCONFIG.SYS, so the real root pair
  // must keep its old contents.
  if (c.bootDrive1After != "C:\\") ExpectRootUntouched();
  // The fixture puts no boot files on D:, so one found there would mean that a second drive was
  // written without being named.
  if (c.bootDrive2.empty()) {
    EXPECT_FALSE(Exists("D:\\AUTOEXEC.BAT"));
  }
  ExpectStateRecords("Work", "WORK.A", "WORK.C");
}

// Two kinds of drives times four prefixes give eight tests, with names such as HostBackslashKept.
INSTANTIATE_TEST_SUITE_P(
    Cases, BootDrivePrefixTest,
    ::testing::Combine(
        ::testing::Values(Drives::Fake, Drives::Host),
        ::testing::Values(
            PrefixCase{"DriveOnlyGetsABackslash", "C:", "", {"C:\\"}, "C:\\"},
            PrefixCase{"BackslashKept", "C:\\", "", {"C:\\"}, "C:\\"},
            PrefixCase{"LongerPrefixJoinedDirectly", "C:\\X", "", {"C:\\X"}, "C:\\X"},
            PrefixCase{"SecondDriveGetsItsOwnBackslash", "C:\\", "D:", {"C:\\", "D:\\"}, "C:\\"})),
    [](const ::testing::TestParamInfo<std::tuple<Drives, PrefixCase>>& info) {
      return testing::DrivesName(std::get<0>(info.param)) + std::get<1>(info.param).name;
    });

// The missing state record is no failure: the activation still returns true, and it does not
// create QVLMGR.CFG on its own.
TEST_F(ActivationTest, WithoutStateRecordFilesAreCopiedAndNoRecordIsMade) {
  PutSetup("C:\\");
  const TConfigEntry& work = MakeConfig("Work", "WORK");
  TSetupRecord setup = ReadSetup();
  EXPECT_TRUE(ActivateConfig(services(), setup, work));
  ExpectRootHolds("C:\\", work);
  EXPECT_FALSE(Exists("QVLMGR.CFG"));
}

TEST_F(ActivationTest, WithoutSetupRecordNothingIsCopiedAndTheUserIsTold) {
  PutFirstRunState();
  const TConfigEntry& work = MakeConfig("Work", "WORK");
  // A record is handed in, but QVLMGR.STP does not exist on the disk. The activation must refuse
  // all the same, and its box names that file.
  TSetupRecord setup = DefaultSetupRecord();
  AnswerBoxes(1);
  EXPECT_FALSE(ActivateConfig(services(), setup, work));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("QVLMGR.STP"), std::string::npos);
  EXPECT_NE(boxes[0].text.find("Setup > Options"), std::string::npos);
  ExpectRootUntouched();
  ExpectStateRecords(kStandard, kDefaultAutoexecCopy, kDefaultConfigCopy);
}

// These failures run on the fake drives and on real directories. The expected box texts end with
// the DOS error, so both file systems have to report the same one.
class ActivationFailureTest : public ActivationTest, public ::testing::WithParamInterface<Drives> {
 protected:
  void SetUp() override { Prepare(GetParam()); }
};

TEST_P(ActivationFailureTest, ReadOnlyRootNotMarkedProtectedIsReportedAndKept) {
  PutSetup("C:\\");
  PutFirstRunState();
  const TConfigEntry& work = MakeConfig("Work", "WORK");
  // The setup record's root attribute stays 0 here, so nothing allows the activation to lift this
  // read-only attribute. It must report the refusal and leave the attribute as found.
  Put(kRootAutoexec, kOldRootAutoexec, testing::kRootStamp, kAttrReadOnly);
  TSetupRecord setup = ReadSetup();
  AnswerBoxes(1);
  EXPECT_FALSE(ActivateConfig(services(), setup, work));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text,
            "\x03"
            "Cannot Copy WORK.A To\r\x03"
            "C:\\AUTOEXEC.BAT\r\x03"
            "Access denied.\r");
  ExpectRootUntouched();
  EXPECT_EQ(Attribute(kRootAutoexec), kAttrReadOnly);
  ExpectStateRecords(kStandard, kDefaultAutoexecCopy, kDefaultConfigCopy);
}

TEST_P(ActivationFailureTest, MissingConfigSysCopyCopiesNothing) {
  PutSetup("C:\\");
  PutFirstRunState();
  const TConfigEntry& work = MakeConfig("Work", "WORK");
  // WORK.A is still there and could be copied. That the root AUTOEXEC.BAT stays old shows that
  // both copies are needed before anything is replaced.
  ASSERT_EQ(setupFiles->Delete("WORK.C"), DosError::None);
  TSetupRecord setup = ReadSetup();
  AnswerBoxes(1);
  EXPECT_FALSE(ActivateConfig(services(), setup, work));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text,
            "\x03"
            "Cannot Read\r\x03"
            "WORK.C\r\x03"
            "File not found.\r");
  ExpectRootUntouched();
  ExpectStateRecords(kStandard, kDefaultAutoexecCopy, kDefaultConfigCopy);
}

// Every root file is staged before one is replaced: a second drive that cannot take the
// files keeps the first drive's as they were, and the record with them.
TEST_P(ActivationFailureTest, SecondDriveFailureCopiesToNoDrive) {
  PutSetup("C:\\", "D:\\");
  PutFirstRunState();
  const TConfigEntry& work = MakeConfig("Work", "WORK");
  // The obstacle is on the second drive only. C: could take its files, so they are the ones at
  // risk of being replaced too early.
  Put("D:\\AUTOEXEC.BAT", "REM D\r\n", testing::kRootStamp, kAttrReadOnly);
  TSetupRecord setup = ReadSetup();
  AnswerBoxes(1);
  EXPECT_FALSE(ActivateConfig(services(), setup, work));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("D:\\AUTOEXEC.BAT"), std::string::npos);
  ExpectRootUntouched();
  EXPECT_EQ(Contents("D:\\AUTOEXEC.BAT"), "REM D\r\n");
  ExpectStateRecords(kStandard, kDefaultAutoexecCopy, kDefaultConfigCopy);
  // What was staged for C: before D: refused has to be removed as well.
  ExpectNoTemporaries();
}

INSTANTIATE_TEST_SUITE_P(Drives, ActivationFailureTest,
                         ::testing::Values(Drives::Fake, Drives::Host),
                         [](const ::testing::TestParamInfo<Drives>& info) {
                           return testing::DrivesName(info.param);
                         });

TEST_F(ActivationTest, DiskFullOnConfigSysReplacesNoRootFileAndRecordsNothing) {
  PutSetup("C:\\");
  PutFirstRunState();
  TConfigEntry& work = MakeConfig("Work", "WORK");
  // Makes WORK.C 24 + 3000 + 2 = 3026 bytes long, more than the limit below leaves free.
  Put("WORK.C", "REM  Work - CONFIG.SYS\r\n" + std::string(3000, 'X') + "\r\n");
  // The bytes in use once the new AUTOEXEC.BAT has taken the old one's place: 24 bytes go and 43
  // come, so 19 more than now. The limit then leaves 1019 bytes. Staging WORK.A takes 43 of them,
  // and the remaining 976 are too few for WORK.C.
  const uint64_t afterAutoexec =
      fake.files.UsedBytes() - kOldRootAutoexec.size() + Contents("WORK.A")->size();
  // Room for the new state record, not for the new CONFIG.SYS.
  fake.files.SetDiskSpaceLimit(afterAutoexec + 1000);
  TSetupRecord setup = ReadSetup();
  AnswerBoxes(1);
  EXPECT_FALSE(ActivateConfig(services(), setup, work));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text,
            "\x03"
            "Cannot Copy WORK.C To\r\x03"
            "C:\\CONFIG.SYS\r\x03"
            "Disk full.\r");
  ExpectRootUntouched();
  ExpectStateRecords(kStandard, kDefaultAutoexecCopy, kDefaultConfigCopy);
  ExpectNoTemporaries();
}

// LoadConfig and ExecuteConfig.

TEST_F(ActivationTest, LoadOnAProtectedInstallationUnprotectsForTheCopyAndProtectsAgain) {
  PutSetup("C:\\", "", kRootFilesProtected);
  TConfigEntry& standard = MakeConfig(kStandard, "DEFAULT");
  TConfigEntry& work = MakeConfig("Work", "WORK", kConfigFilesProtected);
  // The root now matches the recorded configuration, so the check within LoadConfig has nothing to
  // ask and no answer is queued.
  MakeCopied(standard);
  // Protected only now, because MakeCopied writes these two files. Going through setupFiles keeps
  // the preparation out of the log compared below.
  setupFiles->SetAttribute(kRootAutoexec, kAttrReadOnly);
  setupFiles->SetAttribute(kRootConfigSys, kAttrReadOnly);

  LoadConfig(services(), list, work);

  // The new files and the record are staged and written down before they take their places.
  const std::vector<std::string> expected = {"attr C:\\AUTOEXEC.BAT 20",
                                             "attr C:\\CONFIG.SYS 20",
                                             "attr WORK.A 20",
                                             "attr WORK.C 20",
                                             "write C:\\QV000005.TMP",
                                             "write C:\\QV000007.TMP",
                                             "write C:\\QVLMGR\\QV000009.TMP",
                                             "write QVLMGR.JNL",
                                             "write C:\\AUTOEXEC.BAT",
                                             "write C:\\CONFIG.SYS",
                                             "write QVLMGR.CFG",
                                             "attr C:\\AUTOEXEC.BAT 01",
                                             "attr C:\\CONFIG.SYS 01",
                                             "attr WORK.A 01",
                                             "attr WORK.C 01"};
  EXPECT_EQ(files().log(), expected);
  for (const char* name : {"C:\\AUTOEXEC.BAT", "C:\\CONFIG.SYS", "WORK.A", "WORK.C"}) {
    EXPECT_EQ(Attribute(name), kAttrReadOnly) << name;
  }
  ExpectRootHolds("C:\\", work);
  ExpectStateRecords("Work", "WORK.A", "WORK.C");
  // Loading stops at the copy; asking for the restart is what ExecuteConfig adds.
  EXPECT_FALSE(fake.machine.RequestedRestart().has_value());
}

TEST_F(ActivationTest, LoadWithADriveOnlyPrefixWritesTheProtectedRootFiles) {
  // Joined without a backslash, "C:" would give C:AUTOEXEC.BAT, a name in the current directory
  // C:\QVLMGR. The backslash must therefore be there before the protection is lifted, or the
  // read-only root files would refuse the copy.
  PutSetup("C:", "", kRootFilesProtected);
  const TConfigEntry& work = MakeConfig("Work", "WORK");
  setupFiles->SetAttribute(kRootAutoexec, kAttrReadOnly);
  setupFiles->SetAttribute(kRootConfigSys, kAttrReadOnly);
  LoadConfig(services(), list, work);
  ExpectRootHolds("C:\\", work);
  EXPECT_EQ(Attribute(kRootAutoexec), kAttrReadOnly);
  EXPECT_EQ(Attribute(kRootConfigSys), kAttrReadOnly);
}

TEST_F(ActivationTest, LoadWithoutSetupRecordTellsTheUserAndTouchesNothing) {
  const TConfigEntry& work = MakeConfig("Work", "WORK", kConfigFilesProtected);
  AnswerBoxes(1);
  LoadConfig(services(), list, work);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("Setup > Options"), std::string::npos);
  // The configuration's files are protected, yet not even their attributes may be touched before
  // the setup record is known to exist.
  EXPECT_TRUE(files().log().empty());
  ExpectRootUntouched();
}

TEST_F(ActivationTest, LoadCancelledInTheCheckCopiesNothingAndProtectsAgain) {
  PutSetup("C:\\", "", kRootFilesProtected);
  TConfigEntry& standard = MakeConfig(kStandard, "DEFAULT");
  TConfigEntry& work = MakeConfig("Work", "WORK", kConfigFilesProtected);
  MakeCopied(standard);
  // Changed after MakeCopied, so that contents and stamp no longer agree with DEFAULT.C and the
  // check has a question to ask.
  Put(kRootConfigSys, "FILES=99\r\n", platform::DosStamp{0x2C21, 0x1000}, kAttrReadOnly);
  setupFiles->SetAttribute(kRootAutoexec, kAttrReadOnly);
  // Esc cancels that question. What the dialog shows does not matter here, so the look is empty.
  WhenIdle([] {}, "\x1b");
  LoadConfig(services(), list, work);
  EXPECT_EQ(Contents(kRootConfigSys), "FILES=99\r\n");
  EXPECT_EQ(Contents(kRootAutoexec), Contents("DEFAULT.A"));
  // Protection was lifted before the check ran, so the cancelled path has to put it back on all
  // four files, although none was written.
  for (const char* name : {"C:\\AUTOEXEC.BAT", "C:\\CONFIG.SYS", "WORK.A", "WORK.C"}) {
    EXPECT_EQ(Attribute(name), kAttrReadOnly) << name;
  }
  ExpectStateRecords(kStandard, "DEFAULT.A", "DEFAULT.C");
  // Fails if the check never asked, because the Esc would then still be queued.
  ExpectAllAnswered();
}

TEST_F(ActivationTest, ExecuteRestartsAfterTheCopy) {
  PutSetup("C:\\");
  TConfigEntry& standard = MakeConfig(kStandard, "DEFAULT");
  const TConfigEntry& work = MakeConfig("Work", "WORK");
  MakeCopied(standard);
  bool rootWrittenBeforeReboot = false;
  // Runs while the reboot box waits, so it sees the disk as it is before the restart is asked for.
  // The Enter then closes the box. If no box came up, the flag would stay false.
  WhenIdle([&] { rootWrittenBeforeReboot = Contents(kRootAutoexec) == Contents("WORK.A"); }, "\r");
  ExecuteConfig(services(), list, work);
  EXPECT_TRUE(rootWrittenBeforeReboot);
  // PutSetup leaves RebootMode at its default, for which the warm flag is expected.
  EXPECT_EQ(fake.machine.RequestedRestart(), platform::kWarmResetFlag);
  ExpectAllAnswered();
}

TEST_F(ActivationTest, ExecuteRestartsEvenWhenTheCheckWasCancelled) {
  PutSetup("C:\\");
  TConfigEntry& standard = MakeConfig(kStandard, "DEFAULT");
  const TConfigEntry& work = MakeConfig("Work", "WORK");
  MakeCopied(standard);
  // Edited after MakeCopied, so the root file differs from the recorded DEFAULT.A and the check
  // asks.
  Put(kRootAutoexec, "EDITED\r\n", platform::DosStamp{0x2C21, 0x1000});
  std::string secondBox;
  // The two actions are used in the order queued: Esc cancels the check, then the next wait must
  // be the reboot box, whose text is kept before Enter closes it.
  WhenIdle([] {}, "\x1b");
  WhenIdle([&] { secondBox = FirstStaticText(*Modal()); }, "\r");
  ExecuteConfig(services(), list, work);
  // Cancelling holds back the copy but not the restart, so the edited file must survive while the
  // machine is still asked to restart.
  EXPECT_EQ(Contents(kRootAutoexec), "EDITED\r\n");
  EXPECT_NE(secondBox.find("Press Any Key To Reboot."), std::string::npos);
  EXPECT_TRUE(fake.machine.RequestedRestart().has_value());
  ExpectAllAnswered();
}

}  // namespace
}  // namespace qvl
