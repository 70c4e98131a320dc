// The copy of the product's files: contents, stamps and ordinary attributes, the progress
// told each file and each new total, an empty file and an existing target, and the
// failures (missing source, read-only target, full disk) that stop it with the file named
// and no target cut short.
#include "install/install_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "install/install_config_file.h"
#include "install/tests/install_fixture.h"

namespace qvl {
namespace {

using platform::DosError;

class InstallFilesTest : public testing::InstallDriveTest {
 protected:
  void SetUp() override {
    // The base fixture goes first, because the drive has to be set up before a directory is made
    // on it.
    InstallDriveTest::SetUp();
    ASSERT_EQ(files().PutDirectory("C:\\QVLMGR"), DosError::None);
  }
  // Reads the list at the time of the call, so a test that puts other files on the disk first gets
  // those installed.
  std::unique_ptr<TInstallConfig> Config() {
    InstallConfigFileRead read = ReadInstallConfigFile(files());
    EXPECT_NE(read.config, nullptr) << read.message;
    return std::move(read.config);
  }
  IoResult Install(std::string_view destination = "C:\\QVLMGR") {
    std::unique_ptr<TInstallConfig> config = Config();
    // Config has already recorded the failed expectation; returning a failure here keeps the null
    // pointer from being dereferenced.
    if (!config) return IoFailure{DosError::FileNotFound, "INSTALL.CFG"};
    // A local object, so it is destroyed when Install returns, and that adds "progress closed" as
    // the last event.
    testing::ScriptedUi::Progress progress(ui);
    return InstallFiles(files(), *config, destination, progress);
  }

  // Keeps the events and totals after the progress object is gone, for the test to look at.
  testing::ScriptedUi ui;
};

TEST_F(InstallFilesTest, CopiesEveryFileWithItsStampAndOrdinaryAttributes) {
  // The same text as on the sample disk, but read-only. The copy must come out with just the
  // archive attribute, or a later installation over it would be denied.
  files().PutFile("A:\\README.DOC", "Read me.\r\n", platform::kAttrReadOnly, testing::kDiskStamp);
  EXPECT_EQ(Install(), std::nullopt);
  for (const auto& [name, contents] : testing::SampleDiskFiles()) {
    const std::string target = "C:\\QVLMGR\\" + name;
    EXPECT_EQ(Contents(target), contents) << target;
    EXPECT_EQ(Stamp(target), testing::kDiskStamp) << target;
    EXPECT_EQ(files().GetAttribute(target).value(), platform::kAttrArchive) << target;
  }
}

TEST_F(InstallFilesTest, TellsEachFileAndEveryNewTotal) {
  EXPECT_EQ(Install(), std::nullopt);
  EXPECT_EQ(ui.events, (std::vector<std::string>{"file 1 QVLMGR -> C:\\QVLMGR\\QVLMGR",
                                                 "file 2 QVLHELP.HLP -> C:\\QVLMGR\\QVLHELP.HLP",
                                                 "file 3 README.DOC -> C:\\QVLMGR\\README.DOC",
                                                 "progress closed"}));
  // QVLMGR's 70000 bytes take two reads of the 64 KiB buffer.
  EXPECT_EQ(ui.totals, (std::vector<uint32_t>{65536, 70000, 70100, 70110}));
}

TEST_F(InstallFilesTest, AnEmptyFileIsCopiedWithItsStampAndAddsNothing) {
  PutDisk({{"EMPTY.TXT", ""}, {"A.TXT", "a"}});
  EXPECT_EQ(Install(), std::nullopt);
  EXPECT_EQ(Contents("C:\\QVLMGR\\EMPTY.TXT"), "");
  EXPECT_EQ(Stamp("C:\\QVLMGR\\EMPTY.TXT"), testing::kDiskStamp);
  // The empty file reports no total at all, not a 0, so the single byte of A.TXT gives the only
  // one.
  EXPECT_EQ(ui.totals, (std::vector<uint32_t>{1}));
}

TEST_F(InstallFilesTest, AnExistingTargetIsReplacedWithTheSourceStamp) {
  // Contents and stamp both differ from the disk's, so a target that was skipped or only partly
  // updated would be noticed.
  files().PutFile("C:\\QVLMGR\\README.DOC", "old", platform::kAttrArchive,
                  platform::DosStamp{0x1021, 0x1000});
  EXPECT_EQ(Install(), std::nullopt);
  EXPECT_EQ(Contents("C:\\QVLMGR\\README.DOC"), "Read me.\r\n");
  EXPECT_EQ(Stamp("C:\\QVLMGR\\README.DOC"), testing::kDiskStamp);
}

TEST_F(InstallFilesTest, ARootDestinationGetsOneBackslash) {
  PutDisk({{"README.DOC", "Read me.\r\n"}});
  EXPECT_EQ(Install("C:\\"), std::nullopt);
  EXPECT_EQ(Contents("C:\\README.DOC"), "Read me.\r\n");
  // A separator is added only when the directory does not already end in one, as a root does.
  EXPECT_EQ(TargetPath("C:\\", "X"), "C:\\X");
  EXPECT_EQ(TargetPath("D:\\QV", "X"), "D:\\QV\\X");
}

TEST_F(InstallFilesTest, AMissingSourceStopsTheCopyAndKeepsWhatWasCopied) {
  // The second of three files is removed while INSTALL.CFG still lists it. The first therefore
  // stays installed, and the third is never reached.
  ASSERT_EQ(files().Delete("A:\\QVLHELP.HLP"), DosError::None);
  IoResult failed = Install();
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->error, DosError::FileNotFound);
  // A source is named as it is in the list, without a directory; a target that fails is named with
  // its full path.
  EXPECT_EQ(failed->fileName, "QVLHELP.HLP");
  EXPECT_TRUE(Exists("C:\\QVLMGR\\QVLMGR"));
  EXPECT_FALSE(Exists("C:\\QVLMGR\\QVLHELP.HLP"));
  EXPECT_FALSE(Exists("C:\\QVLMGR\\README.DOC"));
}

TEST_F(InstallFilesTest, AReadOnlyTargetStopsTheCopy) {
  // This is the first file of the list, so the copy stops before any other is written.
  files().PutFile("C:\\QVLMGR\\QVLMGR", "mine", platform::kAttrReadOnly);
  IoResult failed = Install();
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->error, DosError::AccessDenied);
  EXPECT_EQ(failed->fileName, "C:\\QVLMGR\\QVLMGR");
  EXPECT_EQ(Contents("C:\\QVLMGR\\QVLMGR"), "mine");
}

TEST_F(InstallFilesTest, AFullDiskIsAnErrorAndLeavesNoFileCutShort) {
  files().PutFile("C:\\QVLMGR\\QVLMGR", "old program");
  // Room for the first block of QVLMGR and not for the second.
  files().SetDiskSpaceLimit(files().UsedBytes() + 66000);
  IoResult failed = Install();
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->error, DosError::DiskFull);
  EXPECT_EQ(failed->fileName, "C:\\QVLMGR\\QVLMGR");
  // The old file is whole although one block of the new one had room, so the old contents must not
  // be given up before the copy is complete.
  EXPECT_EQ(Contents("C:\\QVLMGR\\QVLMGR"), "old program");
  std::vector<platform::FileInfo> left = files().ListDirectory("C:\\QVLMGR").value();
  // Exactly one file may remain: an unfinished copy under any other name would be counted here.
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].name, "QVLMGR");
}

}  // namespace
}  // namespace qvl
