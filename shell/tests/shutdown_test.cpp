// Shut-down: the protection of the root files, of the recorded copies and of the protected
// configurations in QVLMGR.DAT, and root files restored when they went missing meanwhile.
#include <gtest/gtest.h>

#include "shell/tests/shell_test_support.h"

namespace qvl::testing {
namespace {

using platform::kAttrArchive;
using platform::kAttrReadOnly;

using ShutDownTest = ShellTest;

// Shut-down adds .A and .C to an entry's file name and makes those files read-only if the entry's
// third argument is 1. Games has 0 there, so its two files stay archived.
TEST_F(ShutDownTest, ProtectedConfigurationsGetTheirFilesProtectedAgain) {
  TConfigList list;
  ASSERT_TRUE(list.Insert(std::make_unique<TConfigEntry>("Work", "WORK", 1, 1, "", "", "")));
  ASSERT_TRUE(list.Insert(std::make_unique<TConfigEntry>("Games", "GAMES", 0, 1, "", "", "")));
  ASSERT_TRUE(list.Insert(std::make_unique<TConfigEntry>("Half", "HALF", 1, 1, "", "", "")));
  PutRecord(kConfigListFile, list);
  for (std::string_view name : {"WORK.A", "WORK.C", "GAMES.A", "GAMES.C", "HALF.A"}) {
    files().PutFile(name, "REM\r\n", kAttrArchive);
  }
  // Starting with both bits makes the exact check below meaningful: protecting replaces the whole
  // attribute, so the archive bit goes. HALF.C does not exist, and shut-down must pass over it
  // without creating it.
  files().SetAttribute("HALF.A", kAttrReadOnly | kAttrArchive);
  MakeApp();
  Finish();
  EXPECT_EQ(Attribute("WORK.A"), kAttrReadOnly);
  EXPECT_EQ(Attribute("WORK.C"), kAttrReadOnly);
  EXPECT_EQ(Attribute("GAMES.A"), kAttrArchive);
  EXPECT_EQ(Attribute("GAMES.C"), kAttrArchive);
  EXPECT_EQ(Attribute("HALF.A"), kAttrReadOnly);
  EXPECT_FALSE(FileExists(files(), "HALF.C"));
}

TEST_F(ShutDownTest, ADamagedListStillProtectsItsReadableEntriesAndKeepsThem) {
  TConfigList list;
  ASSERT_TRUE(list.Insert(std::make_unique<TConfigEntry>("Work", "WORK", 1, 1, "", "", "")));
  MakeApp();
  // The list goes in only after start-up, which reads and writes QVLMGR.DAT itself; this way
  // shut-down is the one that meets the damage.
  PutRecord(kConfigListFile, list);
  std::string damaged = *files().Contents(kConfigListFile);
  // Bytes 2 and 3 hold the count, low byte first. The entry behind them stays intact, so it can
  // still be read although the count is useless.
  damaged.replace(2, 2, "\xFF\xFF");  // Count -1
  files().PutFile(kConfigListFile, damaged);
  files().PutFile("WORK.A", "REM\r\n", kAttrArchive);
  files().PutFile("WORK.C", "REM\r\n", kAttrArchive);
  std::string screen;
  WhenIdle([&] { screen = ScreenText(); }, {tv::kbEnter});
  Finish();
  EXPECT_NE(screen.find("QVLMGR.DAT Is Damaged."), std::string::npos) << screen;
  EXPECT_EQ(Attribute("WORK.A"), kAttrReadOnly);
  EXPECT_EQ(Attribute("WORK.C"), kAttrReadOnly);
  EXPECT_EQ(files().Contents("QVLMGR.DA0"), damaged);
  // The rewritten list holds the one entry that could be read, while the damaged bytes live on
  // under the .DA0 name.
  std::unique_ptr<TConfigList> kept =
      ReadRecordFileOf<TConfigList>(files(), kConfigListFile).record;
  ASSERT_NE(kept, nullptr);
  ASSERT_EQ(kept->Count(), 1);
  EXPECT_EQ(kept->EntryAt(0)->FileName(), "WORK");
}

TEST_F(ShutDownTest, RootFilesRemovedDuringTheRunAreRestored) {
  TSetupRecord setup = DefaultSetupRecord();
  setup.SetRootAttribute(1);
  PutRecord(kSetupRecordFile, setup);
  MakeApp();
  WhenIdle([&] {
    // Start-up has made the root files read-only, and DOS refuses to delete such a file, so the
    // attribute is changed first.
    files().SetAttribute(kRootAutoexec, kAttrArchive);
    files().Delete(kRootAutoexec);
    files().SetAttribute(kRootConfigSys, kAttrArchive);
    files().Delete(kRootConfigSys);
  });
  RunScript();
  Finish();
  EXPECT_EQ(files().Contents(kRootAutoexec), files().Contents(kDefaultAutoexec));
  EXPECT_EQ(files().Contents(kRootConfigSys), files().Contents(kDefaultConfig));
  // Protection has to come after the restoring, because a missing file has no attribute to set.
  EXPECT_EQ(Attribute(kRootAutoexec), kAttrReadOnly);
  EXPECT_EQ(Attribute(kRootConfigSys), kAttrReadOnly);
}

TEST_F(ShutDownTest, ProtectedCopiesStayProtectedAndStillRestoreTheRoot) {
  files().SetAttribute(kDefaultAutoexec, kAttrReadOnly);
  files().SetAttribute(kDefaultConfig, kAttrReadOnly);
  MakeApp();
  files().Delete(kRootConfigSys);
  Finish();
  EXPECT_EQ(files().Contents(kRootConfigSys), files().Contents(kDefaultConfig));
  // The restored file is archived although its source is read-only: the setup record's root
  // attribute decides, not the copy's.
  EXPECT_EQ(Attribute(kRootConfigSys), kAttrArchive);
  EXPECT_EQ(Attribute(kDefaultAutoexec), kAttrReadOnly);
  EXPECT_EQ(Attribute(kDefaultConfig), kAttrReadOnly);
}

TEST_F(ShutDownTest, WorksWithoutAnyRecordFile) {
  MakeApp();
  // Start-up wrote this record, so it is deleted again to make shut-down fall back on the
  // defaults, which archive the root files.
  files().Delete(kStateRecordFile);
  files().SetAttribute(kRootAutoexec, kAttrReadOnly);
  files().SetAttribute(kRootConfigSys, kAttrReadOnly);
  Finish();
  EXPECT_EQ(Attribute(kRootAutoexec), kAttrArchive);
  EXPECT_EQ(Attribute(kRootConfigSys), kAttrArchive);
  EXPECT_FALSE(FileExists(files(), kStateRecordFile));  // shut-down writes no record
  EXPECT_FALSE(FileExists(files(), kSetupRecordFile));
}

}  // namespace
}  // namespace qvl::testing
