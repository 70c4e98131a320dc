// The whole installer on a temporary drive through the test doubles, run as INSTALL runs:
// the screen frame, a completed installation with the default records and with records
// from the distribution disk, the options dialog's loop on an empty field, Esc on the
// introduction and Begin, a missing or damaged INSTALL.CFG, and the input/output failures
// that end the program with their DOS error number.
#include "install/installation.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/records.h"
#include "install/install_program.h"
#include "install/tests/install_fixture.h"
#include "install/unattended_ui.h"
#include "tv/terminal/keys.h"

namespace qvl {
namespace {

using platform::DosError;
using testing::kRootAutoexec;
using testing::kRootConfigSys;
using testing::Stored;

// The whole console output of a completed default run. The directory is given twice, in its DOS
// form and as the path on this machine. A run that installs nothing writes the first line only.
constexpr std::string_view kCompletedOutput =
    "Quorvel 3.0\n"
    "Quorvel is installed in C:\\QVLMGR, on this machine /C/QVLMGR.\n"
    "To go there: cd /C/QVLMGR\n";

using InstallationTest = testing::InstallerRunTest;

// The WhenIdle steps are the script of the run: they are queued before Run and used up in order,
// one for each time the program waits for input. The checks in a look therefore execute inside
// Run, on the screen as it stands at that moment.
TEST_F(InstallationTest, ShowsTheFrameAndTheIntroduction) {
  WhenIdle(
      [this] {
        EXPECT_EQ(terminal.RawText(0).find("Quorvel 3.0a"), 23u) << terminal.RawText(0);
        // Together with the check above, this proves that the title row holds nothing but blanks
        // left of column 23.
        EXPECT_EQ(terminal.RawText(0).find_first_not_of(' '), 23u) << terminal.RawText(0);
        EXPECT_EQ(terminal.RawText(1).find("Install"), 2u) << terminal.RawText(1);
        // rfind with start 0 can match only at column 0, so this asks whether the status line
        // begins with the text and leaves the rest of the row open.
        EXPECT_EQ(terminal.RawText(24).rfind("  F10 Menu    Alt-F3 Close    Alt-X Exit  ", 0), 0u)
            << terminal.RawText(24);
        // The dialog is centred on the desktop (rows 2 to 23): rows 5 to 20, columns 10 to 69.
        EXPECT_NE(terminal.RawText(5).find("Introduction"), std::string::npos) << Screen();
        // The columns follow from centring in the dialog's 60 columns starting at 10: these 18
        // characters give 10 + (60 - 18) / 2 = 31. Odd remainders round down, so the 47 characters
        // of the next text start at 10 + 6 = 16.
        EXPECT_EQ(terminal.RawText(7).find("Welcome to Quorvel"), 31u) << Screen();
        EXPECT_EQ(terminal.RawText(9).find("This Installation Utility will copy the Quorvel"), 16u);
        EXPECT_EQ(terminal.RawText(16).find("Thank You for selecting Quorvel"), 24u);
        EXPECT_NE(terminal.RawText(18).substr(35, 10).find("OK"), std::string::npos) << Screen();
      },
      {tv::kbEsc});
  // Esc closes the dialog but not the program, which waits again, so a second step is needed to
  // end the run.
  WhenIdle({tv::kbAltX});
  EXPECT_EQ(Run(), 0);
}

TEST_F(InstallationTest, CompletesWithTheDefaultRecords) {
  WhenIdle({tv::kbEnter});
  WhenIdle(
      [this] {
        EXPECT_TRUE(Shows("Change Installation Options")) << Screen();
        EXPECT_TRUE(Shows("In order to begin the installation of Quorvel,"));
        EXPECT_TRUE(Shows("Destination: ")) << Screen();
        EXPECT_TRUE(Shows("C:\\QVLMGR")) << Screen();
        EXPECT_TRUE(Shows("Boot Drive: ")) << Screen();
      },
      {tv::kbEnter});
  WhenIdle(
      [this] {
        EXPECT_TRUE(Shows("Installation Completed")) << Screen();
        EXPECT_TRUE(Shows("v3.0, type QVLMGR at the DOS prompt."));
        // The completion box is up while this look runs, so both windows of the work before it
        // must be closed by then, not merely covered.
        EXPECT_FALSE(Shows("File Installation In Progress"));
        EXPECT_FALSE(Shows("Configuration Installation"));
      },
      {tv::kbAltX});
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Output(), kCompletedOutput);
  ExpectInstalledIn("C:\\QVLMGR");
  // Stored gives the bytes of a record as written to a file, so these two checks compare the files
  // in full.
  EXPECT_EQ(Contents("C:\\QVLMGR\\QVLMGR.CFG"), Stored(DefaultConfigState()));
  EXPECT_EQ(Contents("C:\\QVLMGR\\QVLMGR.STP"), Stored(InstallerDefaultSetupRecord()));
  EXPECT_EQ(files().CurrentDirectory(), "C:\\QVLMGR");
  // The list is compared whole: a third pause, or one of another length, fails the test.
  EXPECT_EQ(fake.machine.waits(),
            (std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(1000),
                                                    std::chrono::milliseconds(1000)}));
}

TEST_F(InstallationTest, UsesTheRecordsOfTheDistributionDisk) {
  const TConfigState state("Mine", "Mine", "C:\\QV\\MINE.A", "C:\\QV\\MINE.C", 7, "kept", 1, 2, 0,
                           0, "10", 1, 1);
  const TSetupRecord setup("C:\\", "D:\\", "C:\\QV", 1, 0, "C:\\QV\\G.A", "C:\\QV\\G.C");
  // The records under the names ending in an underscore replace the built-in defaults and must
  // reach the destination unchanged as QVLMGR.CFG and QVLMGR.STP.
  PutRecord("A:\\QVLMGR.CF_", state);
  PutRecord("A:\\QVLMGR.ST_", setup);
  WhenIdle({tv::kbEnter});
  // The blank after C:\QV matters: without it the default C:\QVLMGR would match too.
  WhenIdle([this] { EXPECT_TRUE(Shows("C:\\QV ")) << Screen(); }, {tv::kbEnter});
  WhenIdle({tv::kbAltX});
  EXPECT_EQ(Run(), 0);
  ExpectInstalledIn("C:\\QV");
  EXPECT_EQ(Contents("C:\\QV\\QVLMGR.CFG"), Stored(state));
  EXPECT_EQ(Contents("C:\\QV\\QVLMGR.STP"), Stored(setup));
  // The line breaks on both sides make this a complete line, so a longer directory that only
  // begins with C:\QV would not pass.
  EXPECT_NE(Contents("C:\\QV\\GENERIC.A").find("\r\nCD C:\\QV\r\n"), std::string::npos);
}

TEST_F(InstallationTest, ARecordOfAnotherTypeOnTheDiskIsReplacedByTheDefault) {
  // A readable record of the wrong type under the setup record's name. The run reports it and goes
  // on, which costs one more Enter than a normal installation: introduction, error box, options.
  PutRecord("A:\\QVLMGR.ST_", DefaultConfigState());
  WhenIdle({tv::kbEnter});
  WhenIdle([this] { EXPECT_TRUE(Shows("QVLMGR.ST_ Holds No Setup Record.")) << Screen(); },
           {tv::kbEnter});
  WhenIdle({tv::kbEnter});
  WhenIdle({tv::kbAltX});
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Contents("C:\\QVLMGR\\QVLMGR.STP"), Stored(InstallerDefaultSetupRecord()));
}

TEST_F(InstallationTest, AnEmptyFieldBringsTheOptionsBackAsTyped) {
  WhenIdle({tv::kbEnter});
  // The destination's text is selected: Backspace clears it.
  WhenIdle({tv::kbBack, tv::kbEnter});
  WhenIdle(
      [this] {
        EXPECT_TRUE(Shows("Destination and Boot Drive Must Be Specified.")) << Screen();
        // At this point the console has received only the bell of the error box; the version line
        // is written later in the run.
        EXPECT_EQ(Output(), "\a");
      },
      {tv::kbEnter});
  WhenIdle(
      [this] {
        EXPECT_TRUE(Shows("Change Installation Options")) << Screen();
        EXPECT_FALSE(Shows("C:\\QVLMGR")) << Screen();
        EXPECT_TRUE(Shows("C:\\ ")) << Screen();
        // The text is pushed without Enter, so that the next look sees the field after typing and
        // before it is accepted. Typed in lower case, it is shown in upper case.
        terminal.PushText("c:\\inst");
      },
      {});
  WhenIdle([this] { EXPECT_TRUE(Shows("C:\\INST")) << Screen(); }, {tv::kbEnter});
  WhenIdle({tv::kbAltX});
  EXPECT_EQ(Run(), 0);
  ExpectInstalledIn("C:\\INST");
  EXPECT_EQ(Record<TSetupRecord>("C:\\INST\\QVLMGR.STP")->DefaultDir(), "C:\\INST");
  // The default state record names the standard copies where they were made.
  const auto state = Record<TConfigState>("C:\\INST\\QVLMGR.CFG");
  EXPECT_EQ(state->AutoexecCopy(), "C:\\INST\\DEFAULT.A");
  EXPECT_EQ(state->ConfigCopy(), "C:\\INST\\DEFAULT.C");
}

TEST_F(InstallationTest, EscOnTheIntroductionChangesNothingAndBeginStartsAgain) {
  WhenIdle({tv::kbEsc});
  WhenIdle(
      [this] {
        EXPECT_FALSE(Shows("Introduction")) << Screen();
        EXPECT_TRUE(Shows("Quorvel 3.0a"));
      },
      {tv::kbF1});
  WhenIdle([this] { EXPECT_TRUE(Shows("Welcome to Quorvel")) << Screen(); }, {tv::kbEsc});
  WhenIdle({tv::kbAltX});
  EXPECT_EQ(Run(), 0);
  // The version line appears even though nothing was installed; the two lines about the directory
  // do not.
  EXPECT_EQ(Output(), "Quorvel 3.0\n");
  EXPECT_FALSE(files().DirectoryExists("C:\\QVLMGR"));
  EXPECT_EQ(Contents(kRootAutoexec), testing::kRootAutoexecText);
  EXPECT_EQ(files().CurrentDirectory(), "A:\\");
}

TEST_F(InstallationTest, TheMenuBeginsTheInstallationAgain) {
  WhenIdle({tv::kbEsc});
  // F10 takes the menu bar, Enter opens Install.
  WhenIdle({tv::kbF10, tv::kbEnter});
  WhenIdle(
      [this] {
        // The open menu shows Begin with its key F1. Enter takes Begin without any cursor key, and
        // the introduction appears as it does after F1.
        EXPECT_TRUE(Shows("Begin")) << Screen();
        EXPECT_TRUE(Shows("F1")) << Screen();
        EXPECT_TRUE(Shows("Exit")) << Screen();
      },
      {tv::kbEnter});
  WhenIdle([this] { EXPECT_TRUE(Shows("Welcome to Quorvel")) << Screen(); }, {tv::kbEnter});
  WhenIdle({tv::kbEnter});
  WhenIdle({tv::kbAltX});
  EXPECT_EQ(Run(), 0);
  ExpectInstalledIn("C:\\QVLMGR");
}

TEST_F(InstallationTest, TheUnattendedRunLeavesWhatTheScreenLeaves) {
  UnattendedUi ui(fake.console);
  InstallationRecords records;
  // Calls the installation directly instead of through RunInstall, so neither the terminal nor the
  // version line is involved and the console stays empty on success.
  const InstallationResult result = RunInstallation(files(), ui, records);
  EXPECT_EQ(result.end, InstallationEnd::Completed);
  ExpectInstalledIn("C:\\QVLMGR");
  EXPECT_EQ(Contents("C:\\QVLMGR\\QVLMGR.STP"), Stored(InstallerDefaultSetupRecord()));
  EXPECT_EQ(Output(), "");
}

TEST_F(InstallationTest, TheUnattendedRunWritesItsMessagesAsPlainLines) {
  ASSERT_EQ(files().Delete("A:\\INSTALL.CFG"), DosError::None);
  UnattendedUi ui(fake.console);
  InstallationRecords records;
  EXPECT_EQ(RunInstallation(files(), ui, records).end, InstallationEnd::Stopped);
  EXPECT_EQ(Output(), "INSTALL.CFG Not Found.\n");
  // The centring code \x03 is dropped and each \r becomes a line feed. The text already ends in a
  // break, so no second one is added.
  EXPECT_EQ(PlainLines("\x03One\r\x03Two\r"), "One\nTwo\n");
}

TEST_F(InstallationTest, CancelOnTheOptionsChangesNothing) {
  WhenIdle({tv::kbEnter});
  // Esc here gives up the options, and no destination directory may exist afterwards: it is made
  // only once the options are accepted.
  WhenIdle({tv::kbEsc});
  WhenIdle({tv::kbAltX});
  EXPECT_EQ(Run(), 0);
  EXPECT_FALSE(files().DirectoryExists("C:\\QVLMGR"));
}

TEST_F(InstallationTest, AnExistingDestinationIsUsed) {
  // Makes the destination exist before the run, with a file that is not the product's. The
  // installation must neither refuse the directory nor empty it.
  files().PutFile("C:\\QVLMGR\\MINE.TXT", "mine");
  AcceptEverything();
  WhenIdle({tv::kbAltX});
  EXPECT_EQ(Run(), 0);
  ExpectInstalledIn("C:\\QVLMGR");
  EXPECT_EQ(Contents("C:\\QVLMGR\\MINE.TXT"), "mine");
}

TEST_F(InstallationTest, AMissingInstallConfigStopsBeforeAnyQuestion) {
  ASSERT_EQ(files().Delete("A:\\INSTALL.CFG"), DosError::None);
  // The introduction still comes first; INSTALL.CFG is looked for only after it is accepted, and
  // before the options are shown.
  WhenIdle({tv::kbEnter});
  WhenIdle([this] { EXPECT_TRUE(Shows("INSTALL.CFG Not Found.")) << Screen(); }, {tv::kbEnter});
  WhenIdle([this] { EXPECT_FALSE(Shows("Change Installation Options")) << Screen(); },
           {tv::kbAltX});
  EXPECT_EQ(Run(), 0);
  EXPECT_FALSE(files().DirectoryExists("C:\\QVLMGR"));
}

TEST_F(InstallationTest, ADamagedInstallConfigStopsBeforeAnythingIsCopied) {
  // A valid image with one byte too many, which the message below counts as 1.
  files().PutFile("A:\\INSTALL.CFG", testing::InstallConfigImage(testing::SampleDiskFiles()) + "x");
  WhenIdle({tv::kbEnter});
  WhenIdle(
      [this] {
        EXPECT_TRUE(Shows("INSTALL.CFG Is Damaged:")) << Screen();
        EXPECT_TRUE(Shows("It Has 1 Bytes After Its Last Entry.")) << Screen();
      },
      {tv::kbEnter});
  WhenIdle({tv::kbAltX});
  EXPECT_EQ(Run(), 0);
  EXPECT_FALSE(files().DirectoryExists("C:\\QVLMGR"));
}

// Input/output failures end the program with their DOS error number.

struct FailureCase {
  // Becomes the end of the test's name, where GoogleTest takes only letters, digits and
  // underscores.
  const char* name;
  // Breaks one thing on the drives after SetUp and before the run.
  std::function<void(platform::FakeFileSystem&)> prepare;
  int exitCode;
  // The complete console output, so a failing run must not write the version line.
  std::string output;
};

class InstallationFailureTest : public InstallationTest,
                                public ::testing::WithParamInterface<FailureCase> {};

TEST_P(InstallationFailureTest, EndsTheProgramWithTheErrorNumber) {
  GetParam().prepare(files());
  AcceptEverything();
  EXPECT_EQ(Run(), GetParam().exitCode);
  EXPECT_EQ(Output(), GetParam().output);
  // Both queued steps were used, so the failure came after the options were accepted and not
  // before.
  EXPECT_EQ(terminal.PendingActions(), 0u);
  EXPECT_FALSE(Exists("C:\\QVLMGR\\QVLMGR.DAT"));
  EXPECT_FALSE(Exists("C:\\QVLMGR\\QVLMGR.CFG"));
}

// The messages name a file as the installer addresses it: root files by full path, a product file
// by its bare name from INSTALL.CFG.
INSTANTIATE_TEST_SUITE_P(
    Cases, InstallationFailureTest,
    ::testing::Values(
        FailureCase{"MissingRootFile",
                    [](platform::FakeFileSystem& files) { files.Delete("C:\\AUTOEXEC.BAT"); }, 2,
                    "The installation stopped: DOS error 2 (File not found) on "
                    "C:\\AUTOEXEC.BAT.\n"},
        FailureCase{"ReadOnlyRootFile",
                    [](platform::FakeFileSystem& files) {
                      files.SetAttribute("C:\\CONFIG.SYS", platform::kAttrReadOnly);
                    },
                    5,
                    "The installation stopped: DOS error 5 (Access denied) on "
                    "C:\\CONFIG.SYS.\n"},
        FailureCase{"MissingProductFile",
                    [](platform::FakeFileSystem& files) { files.Delete("A:\\README.DOC"); }, 2,
                    "The installation stopped: DOS error 2 (File not found) on README.DOC.\n"},
        FailureCase{"DestinationWithoutItsParent",
                    [](platform::FakeFileSystem& files) {
                      // The destination comes from a record on the disk because the test only
                      // presses Enter. C:\NO does not exist, and making a directory does not make
                      // its parent, hence error 3.
                      files.PutFile(
                          "A:\\QVLMGR.ST_",
                          Stored(TSetupRecord("C:\\", "", "C:\\NO\\QVLMGR", 0, 0, "", "")));
                    },
                    3,
                    "The installation stopped: DOS error 3 (Path not found) on "
                    "C:\\NO\\QVLMGR.\n"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

TEST_F(InstallationTest, AMissingRootFileLeavesTheHeaderLinesOnly) {
  files().Delete(kRootConfigSys);
  AcceptEverything();
  EXPECT_EQ(Run(), 2);
  // The header goes into the copy before the root file is read, so it remains alone when that file
  // is missing.
  EXPECT_EQ(Contents("C:\\QVLMGR\\DEFAULT.C"), "REM Standard Configuration - CONFIG.SYS\r\n");
  // AUTOEXEC.BAT is still as SetUp wrote it: a failure on CONFIG.SYS comes before either root file
  // is replaced.
  EXPECT_EQ(Contents(kRootAutoexec), testing::kRootAutoexecText);
}

}  // namespace
}  // namespace qvl
