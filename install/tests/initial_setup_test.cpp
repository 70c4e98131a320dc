// The initial configuration set-up: the records chosen from the distribution disk or built
// (and the message when a file there holds no record of its type), AppendNonRemarkLines and
// WriteGenericFiles byte for byte, the root configuration with its stamps and the list, and
// the failures that stop it without leaving a file cut short.
#include "install/initial_setup.h"

#include <gtest/gtest.h>

#include <string>

#include "core/records.h"
#include "install/tests/install_fixture.h"

namespace qvl {
namespace {

using platform::DosError;
using testing::kRootAutoexec;
using testing::kRootConfigSys;
using testing::Stored;

class InitialSetupTest : public testing::InstallDriveTest {
 protected:
  // Makes the destination the current directory, so that bare names such as GENERIC.A land there.
  // A failed assertion leaves only this helper, not the test that called it.
  void InDestination() {
    ASSERT_EQ(files().PutDirectory("C:\\QVLMGR"), DosError::None);
    ASSERT_EQ(files().ChangeDirectory("C:\\QVLMGR"), DosError::None);
  }
};

// AppendNonRemarkLines.

struct AppendCase {
  // Becomes part of the test's name, so it has to be unique and made of letters and digits.
  const char* name;
  std::string source;
  // Only what is added; the header already in the target is put before it by the test.
  std::string appended;
};

class AppendNonRemarkLinesTest : public InitialSetupTest,
                                 public ::testing::WithParamInterface<AppendCase> {};

TEST_P(AppendNonRemarkLinesTest, AppendsTheLinesThatAreNoRemarks) {
  files().PutFile("C:\\SOURCE.TXT", GetParam().source);
  // The target's own first line is a remark and must survive: the filter applies to the lines of
  // the source alone.
  files().PutFile("C:\\TARGET.TXT", "REM header\r\n");
  // An empty result means success; a failure carries the error and the file it happened on.
  EXPECT_EQ(AppendNonRemarkLines(files(), "C:\\SOURCE.TXT", "C:\\TARGET.TXT"), std::nullopt);
  EXPECT_EQ(Contents("C:\\TARGET.TXT"), "REM header\r\n" + GetParam().appended);
}

// A line is dropped when its first three characters are REM in capitals, so REMARK goes too, while
// "rem" and an indented REM stay. A lone LF, a lone CR and a last line without an end all come out
// with CR LF. Of 300 characters the first 255 are kept and the other 45 are lost, not moved to a
// line of their own. The Ctrl-Z literal is split because the B after it would otherwise be read as
// part of the hex escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, AppendNonRemarkLinesTest,
    ::testing::Values(AppendCase{"RemarkDropped", "ECHO OFF\r\nREM path\r\nPATH C:\\DOS\r\n",
                                 "ECHO OFF\r\nPATH C:\\DOS\r\n"},
                      AppendCase{"OnlyCapitalsAtTheVeryStart",
                                 "REMARK\r\nREM\r\nrem kept\r\n  REM kept\r\n",
                                 "rem kept\r\n  REM kept\r\n"},
                      AppendCase{"EveryLineEndBecomesCrLf", "A\nB\rC", "A\r\nB\r\nC\r\n"},
                      AppendCase{"CtrlZEndsTheText",
                                 "A\r\n\x1A"
                                 "B\r\n",
                                 "A\r\n"},
                      AppendCase{"LongLineCut", std::string(300, 'x') + "\r\nY\r\n",
                                 std::string(255, 'x') + "\r\nY\r\n"},
                      AppendCase{"EmptySource", "", ""}),
    [](const ::testing::TestParamInfo<AppendCase>& info) { return info.param.name; });

// Unlike a missing source, a missing target is no failure: it is created and holds just the
// appended lines.
TEST_F(InitialSetupTest, AppendMakesAMissingTarget) {
  files().PutFile("C:\\SOURCE.TXT", "FILES=30\r\n");
  EXPECT_EQ(AppendNonRemarkLines(files(), "C:\\SOURCE.TXT", "C:\\NEW.TXT"), std::nullopt);
  EXPECT_EQ(Contents("C:\\NEW.TXT"), "FILES=30\r\n");
}

TEST_F(InitialSetupTest, AppendFromAMissingSourceFailsOnItAndLeavesTheTarget) {
  files().PutFile("C:\\TARGET.TXT", "REM header\r\n");
  // The source is missing, so the failure has to name it and not the target, which is the other
  // file in play.
  IoResult failed = AppendNonRemarkLines(files(), "C:\\NONE.TXT", "C:\\TARGET.TXT");
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->error, DosError::FileNotFound);
  EXPECT_EQ(failed->fileName, "C:\\NONE.TXT");
  EXPECT_EQ(Contents("C:\\TARGET.TXT"), "REM header\r\n");
}

TEST_F(InitialSetupTest, AppendOnAFullDiskLeavesTheTargetWhole) {
  std::string lines;
  // Each line takes 52 or 53 bytes, 2640 in all, far more than the 500 the disk has left.
  for (int i = 0; i < 50; ++i)
    lines += "SET LINE" + std::to_string(i) + "=" + std::string(40, 'x') + "\r\n";
  files().PutFile("C:\\SOURCE.TXT", lines);
  files().PutFile("C:\\TARGET.TXT", "REM header\r\n");
  files().SetDiskSpaceLimit(files().UsedBytes() + 500);
  IoResult failed = AppendNonRemarkLines(files(), "C:\\SOURCE.TXT", "C:\\TARGET.TXT");
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->error, DosError::DiskFull);
  // Running out of space is charged to the file being written, and that file keeps its old text
  // instead of gaining some of the lines.
  EXPECT_EQ(failed->fileName, "C:\\TARGET.TXT");
  EXPECT_EQ(Contents("C:\\TARGET.TXT"), "REM header\r\n");
}

// WriteGenericFiles.

TEST_F(InitialSetupTest, WritesTheGenericFilesByteForByte) {
  InDestination();
  // An older file is replaced as a whole; its line must not show up in the comparison below.
  files().PutFile("GENERIC.A", "old\r\n");
  EXPECT_EQ(WriteGenericFiles(files(), "D:\\TOOLS\\QV"), std::nullopt);
  // The directory passed in appears only in the CD line; the rest of the text is fixed.
  EXPECT_EQ(Contents("GENERIC.A"),
            "REM Generic Configuration - AUTOEXEC.BAT\r\n"
            "PROMPT $P$G\r\n"
            "CD D:\\TOOLS\\QV\r\n"
            "QVLMGR\r\n"
            "CD\\\r\n");
  EXPECT_EQ(Contents("GENERIC.C"),
            "REM Generic Configuration - CONFIG.SYS\r\n"
            "FILES=20\r\n"
            "BUFFERS=20\r\n");
}

TEST_F(InitialSetupTest, AReadOnlyGenericFileStopsTheWrite) {
  InDestination();
  // GENERIC.A cannot be replaced, and the failure names it just as it was opened, without a
  // directory.
  files().PutFile("GENERIC.A", "mine\r\n", platform::kAttrReadOnly);
  IoResult failed = WriteGenericFiles(files(), "C:\\QVLMGR");
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->error, DosError::AccessDenied);
  EXPECT_EQ(failed->fileName, "GENERIC.A");
  EXPECT_EQ(Contents("GENERIC.A"), "mine\r\n");
}

// The records taken from the disk.

TConfigState DiskState(std::string_view description) {
  // The description fills the first two fields, so a test can tell by it which file a record was
  // read from.
  return TConfigState(description, description, "X.A", "X.C", 0, "", 0, 0, 0, 0, "5", 2, 1);
}

TSetupRecord DiskSetup(std::string_view directory) {
  // The directory comes back through DefaultDir and marks the record in the same way.
  return TSetupRecord("D:\\", "", directory, 1, 1, "D:\\G.A", "D:\\G.C");
}

// Having no record on the disk is an ordinary case: the built values are used and the message
// stays empty, so there is nothing to tell the user.
TEST_F(InitialSetupTest, WithoutRecordsOnTheDiskTheDefaultsAreBuilt) {
  ChosenRecord<TConfigState> state = LoadStateRecord(files());
  ChosenRecord<TSetupRecord> setup = LoadSetupRecord(files());
  EXPECT_EQ(Stored(*state.record), Stored(DefaultConfigState()));
  EXPECT_EQ(Stored(*setup.record), Stored(InstallerDefaultSetupRecord()));
  EXPECT_EQ(setup.record->GenericAutoexec(), "C:\\QVLMGR\\GENERIC.A");
  EXPECT_EQ(state.message, "");
  EXPECT_EQ(setup.message, "");
}

TEST_F(InitialSetupTest, TheRecordFileComesBeforeItsDistributionCopy) {
  // With only the underscore names present, they are the ones read.
  PutRecord("A:\\QVLMGR.CF_", DiskState("From CF_"));
  PutRecord("A:\\QVLMGR.ST_", DiskSetup("D:\\FROMST_"));
  EXPECT_EQ(LoadStateRecord(files()).record->ActiveDescription(), "From CF_");
  EXPECT_EQ(LoadSetupRecord(files()).record->DefaultDir(), "D:\\FROMST_");

  // The underscore files are still there, so this half proves the order of preference and not
  // merely that the second name works too.
  PutRecord("A:\\QVLMGR.CFG", DiskState("From CFG"));
  PutRecord("A:\\QVLMGR.STP", DiskSetup("D:\\FROMSTP"));
  ChosenRecord<TConfigState> state = LoadStateRecord(files());
  EXPECT_EQ(Stored(*state.record), Stored(DiskState("From CFG")));
  EXPECT_EQ(LoadSetupRecord(files()).record->DefaultDir(), "D:\\FROMSTP");
  EXPECT_EQ(state.message, "");
}

struct BadRecordCase {
  const char* name;
  // A function and not a string, so the records are built and stored while the test runs, not when
  // the cases are registered.
  std::function<std::string()> bytes;
  std::string firstLine;
};

class BadDiskRecordTest : public InitialSetupTest,
                          public ::testing::WithParamInterface<BadRecordCase> {};

TEST_P(BadDiskRecordTest, GivesTheDefaultWithAMessage) {
  files().PutFile("A:\\QVLMGR.ST_", GetParam().bytes());
  ChosenRecord<TSetupRecord> setup = LoadSetupRecord(files());
  EXPECT_EQ(Stored(*setup.record), Stored(InstallerDefaultSetupRecord()));
  // Each line starts with the control character that centres it in a Turbo Vision text and ends
  // with a carriage return.
  EXPECT_EQ(setup.message,
            "\x03" + GetParam().firstLine + "\r\x03The Standard Values Are Used Instead.\r");
}

// Four ways to hold no usable record, all told alike: a valid record of the other type, a setup
// record cut to 100 bytes, a type number nobody registered, and zeros, whose type number 0 is how
// Turbo Vision streams store a null object.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadDiskRecordTest,
    ::testing::Values(BadRecordCase{"AnotherRecordType", [] { return Stored(DiskState("Wrong")); },
                                    "QVLMGR.ST_ Holds No Setup Record."},
                      BadRecordCase{"CutShort",
                                    [] { return Stored(DiskSetup("D:\\X")).substr(0, 100); },
                                    "QVLMGR.ST_ Holds No Setup Record."},
                      BadRecordCase{"UnregisteredType",
                                    [] { return std::string("\x39\x30garbage"); },
                                    "QVLMGR.ST_ Holds No Setup Record."},
                      BadRecordCase{"NoObject", [] { return std::string(268, '\0'); },
                                    "QVLMGR.ST_ Holds No Setup Record."}),
    [](const ::testing::TestParamInfo<BadRecordCase>& info) { return info.param.name; });

TEST_F(InitialSetupTest, AnUnreadableDiskRecordGivesTheDefaultWithTheReason) {
  PutRecord("A:\\QVLMGR.CFG", DiskState("Unread"));
  // The file is present but its opening fails. That is not treated like a missing file: the
  // defaults are used, and the message gives the reason.
  files().FailOpens("QVLMGR.CFG", 1, DosError::AccessDenied);
  ChosenRecord<TConfigState> state = LoadStateRecord(files());
  EXPECT_EQ(Stored(*state.record), Stored(DefaultConfigState()));
  EXPECT_EQ(state.message,
            "\x03QVLMGR.CFG Cannot Be Read: Access denied.\r"
            "\x03The Standard Values Are Used Instead.\r");
}

// The root configuration.

TEST_F(InitialSetupTest, TurnsTheRootFilesIntoTheStandardConfiguration) {
  InDestination();
  testing::ScriptedUi ui;
  const TSetupRecord setup = InstallerDefaultSetupRecord();
  EXPECT_EQ(InstallRootConfiguration(files(), ui, setup, "C:\\"), std::nullopt);

  // The header comes first, then the root file's lines without its remarks.
  EXPECT_EQ(Contents("DEFAULT.A"),
            "REM Standard Configuration - AUTOEXEC.BAT\r\n@ECHO OFF\r\nPATH C:\\DOS\r\n");
  EXPECT_EQ(Contents("DEFAULT.C"),
            "REM Standard Configuration - CONFIG.SYS\r\nFILES=40\r\nBUFFERS=20\r\n");
  // The root files end up as copies of the DEFAULT files, date and time included, so a pair cannot
  // be told apart by contents or stamp.
  EXPECT_EQ(Contents(kRootAutoexec), Contents("DEFAULT.A"));
  EXPECT_EQ(Contents(kRootConfigSys), Contents("DEFAULT.C"));
  EXPECT_EQ(Stamp(kRootAutoexec), Stamp("DEFAULT.A"));
  EXPECT_EQ(Stamp(kRootConfigSys), Stamp("DEFAULT.C"));
  EXPECT_TRUE(Exists("GENERIC.A"));
  EXPECT_TRUE(Exists("GENERIC.C"));

  auto list = Record<TConfigList>("QVLMGR.DAT");
  ASSERT_NE(list, nullptr);
  // 8 bytes for the list itself and 193 for each of its two entries make 394, so nothing may
  // follow the last entry.
  EXPECT_EQ(Contents("QVLMGR.DAT").size(), 8u + 2 * 193u);
  EXPECT_EQ(list->Limit(), 10);
  EXPECT_EQ(list->Delta(), 10);
  ASSERT_EQ(list->Count(), 2);
  // An entry keeps the bare name DEFAULT; the files of that configuration add .A and .C to it.
  EXPECT_EQ(Stored(*list->EntryAt(0)),
            Stored(TConfigEntry("Standard Configuration", "DEFAULT", 0, 1, "", "", "")));
  EXPECT_EQ(Stored(*list->EntryAt(1)),
            Stored(TConfigEntry("Generic Configuration", "GENERIC", 0, 1, "", "", "")));

  // One window stays open across both pauses and closes after them.
  EXPECT_EQ(ui.events, (std::vector<std::string>{"window Installing Root Configuration",
                                                 "pause 1000", "pause 1000", "window closed"}));
}

TEST_F(InitialSetupTest, AnEmptyRootConfigSysGivesOnlyTheHeaderLine) {
  InDestination();
  // The file exists but is empty, which is not a failure: there are just no lines to add to the
  // header, and the root file then receives that header too.
  files().PutFile(kRootConfigSys, "");
  testing::ScriptedUi ui;
  EXPECT_EQ(InstallRootConfiguration(files(), ui, InstallerDefaultSetupRecord(), "C:\\"),
            std::nullopt);
  EXPECT_EQ(Contents("DEFAULT.C"), "REM Standard Configuration - CONFIG.SYS\r\n");
  EXPECT_EQ(Contents(kRootConfigSys), "REM Standard Configuration - CONFIG.SYS\r\n");
}

TEST_F(InitialSetupTest, AMissingRootFileStopsBeforeAnyRootFileOrListIsWritten) {
  InDestination();
  ASSERT_EQ(files().Delete(kRootConfigSys), DosError::None);
  testing::ScriptedUi ui;
  IoResult failed = InstallRootConfiguration(files(), ui, InstallerDefaultSetupRecord(), "C:\\");
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->error, DosError::FileNotFound);
  EXPECT_EQ(failed->fileName, "C:\\CONFIG.SYS");
  // The header is written before the source is opened, so DEFAULT.C is left with that one line
  // when CONFIG.SYS turns out to be missing.
  EXPECT_EQ(Contents("DEFAULT.C"), "REM Standard Configuration - CONFIG.SYS\r\n");
  // Both DEFAULT files are made before either root file is replaced, so a failure on the second
  // source still finds AUTOEXEC.BAT untouched.
  EXPECT_EQ(Contents(kRootAutoexec), testing::kRootAutoexecText);
  EXPECT_FALSE(Exists("QVLMGR.DAT"));
  EXPECT_FALSE(Exists("GENERIC.A"));
  // The window must not stay on the screen when the work stops early.
  EXPECT_EQ(ui.events.back(), "window closed");
}

TEST_F(InitialSetupTest, AReadOnlyRootFileIsLeftAsItWas) {
  InDestination();
  // Reading the file still works, so the failure comes only when the new text is to be put in its
  // place.
  ASSERT_EQ(files().SetAttribute(kRootAutoexec, platform::kAttrReadOnly), DosError::None);
  testing::ScriptedUi ui;
  IoResult failed = InstallRootConfiguration(files(), ui, InstallerDefaultSetupRecord(), "C:\\");
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->error, DosError::AccessDenied);
  EXPECT_EQ(failed->fileName, "C:\\AUTOEXEC.BAT");
  EXPECT_EQ(Contents(kRootAutoexec), testing::kRootAutoexecText);
  // The stamp is compared as well as the text, since a change of date alone would also be a change
  // to the file.
  EXPECT_EQ(Stamp(kRootAutoexec), testing::kRootStamp);
  EXPECT_FALSE(Exists("QVLMGR.DAT"));
}

TEST_F(InitialSetupTest, SavesBothRecordsAsTheyAre) {
  InDestination();
  const TConfigState state = DiskState("Kept");
  const TSetupRecord setup = DiskSetup("D:\\KEPT");
  // Whole files are compared below, so any of these old bytes left after the end of the new record
  // would fail the test.
  files().PutFile("QVLMGR.CFG", std::string(400, 'z'));
  EXPECT_EQ(SaveRecords(files(), state, setup), std::nullopt);
  EXPECT_EQ(Contents("QVLMGR.CFG"), Stored(state));
  EXPECT_EQ(Contents("QVLMGR.STP"), Stored(setup));
}

}  // namespace
}  // namespace qvl
