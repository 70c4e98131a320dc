// The Hard Disk Partition Table dialog: its controls as laid out (an entry line only for a
// used entry), what it shows on the screen, and the bell alone when no hard disk answered.
#include "sysinfo/partition_dialog.h"

#include <gtest/gtest.h>

#include "platform/fake_console.h"
#include "platform/fake_machine_probe.h"
#include "sysinfo/tests/partition_fixture.h"
#include "sysinfo/tests/report_dialog_fixture.h"

namespace qvl::testing {
namespace {

// Character C4h is the horizontal line of the PC character set; 70 of them match the width of an
// entry line.
const std::string kRule(70, '\xC4');
const std::string kPrimaryLine =
    "Pri DOS Yes    1     0     1     15   383    63         63     146,881";
const std::string kExtendedLine =
    "Ext DOS  No    0   384     1     15  1023    63       387,072     644,112";

// Runs a sector through the real scan as disk 80h, so the dialog tests use the same lines and
// totals as the program.
PartitionScan Scan(std::vector<uint8_t> sector) {
  platform::FakeMachineProbe probe;
  probe.description().bootSectors[0x80] = std::move(sector);
  return ScanPartitionTables(probe);
}

// Lists the expected controls in order. Each pair holds an entry's place in the table, counted
// from 1, and its line.
std::vector<Control> Layout(const std::vector<std::pair<int, std::string>>& entries,
                            const std::string& total) {
  std::vector<Control> rows = {
      {Kind::Text, tv::TRect(3, 2, 75, 3),
       "                 Starting           Ending         Relative  Number of"},
      {Kind::Text, tv::TRect(3, 3, 75, 4),
       "System Boot Side Track Sector  Side Track Sector   Sectors    Sectors"},
      {Kind::Text, tv::TRect(3, 4, 75, 5), kRule}};
  // Entry i stands in row i + 4, so entries 1 to 4 fill rows 5 to 8 between the two rules. An
  // unused entry leaves its row blank instead of moving the later ones up.
  for (const auto& [i, line] : entries) {
    rows.push_back({Kind::Text, tv::TRect(2, i + 4, 75, i + 5), line});
  }
  rows.push_back({Kind::Text, tv::TRect(3, 9, 75, 10), kRule});
  rows.push_back({Kind::Text, tv::TRect(3, 10, 75, 11), "Total disk space is " + total + " bytes"});
  rows.push_back({Kind::Button, tv::TRect(48, 12, 58, 14), "~O~k"});
  rows.push_back({Kind::Button, tv::TRect(63, 12, 73, 14), "Cancel"});
  return rows;
}

using PartitionDialogTest = ReportDialogTest;

// The second entry is empty: the lines of the first and third stand in their own rows.
TEST_F(PartitionDialogTest, IsBuiltAsLaidOut) {
  const Entry extended = MakeEntry(0x00, 0x05, 0, 384, 1, 15, 1023, 63, 387072, 644112);
  TPartitionDialog dialog(Scan(BootSector({kPrimaryDos, Entry{}, extended})));
  EXPECT_EQ(dialog.GetBounds(), tv::TRect(2, 2, 78, 17));
  EXPECT_EQ(dialog.title, "Hard Disk Partition Table");
  // (146,881 + 644,112) sectors * 512 = 404,988,416 bytes.
  ExpectControls(&dialog, Layout({{1, kPrimaryLine}, {3, kExtendedLine}}, "404,988,416"));
  ExpectButtons(&dialog);
}

// The total is "   0" with its three leading blanks, so the sentence shows a gap before the
// nought.
TEST_F(PartitionDialogTest, AnEmptyTableShowsTheHeadingsAndANoughtTotal) {
  TPartitionDialog dialog(Scan(BootSector({})));
  ExpectControls(&dialog, Layout({}, "   0"));
}

TEST_F(PartitionDialogTest, ShowsTheScanOnTheDesktop) {
  platform::FakeConsole console;
  bool shown = false;
  // The checks are set up before the call below, because they have to run while the dialog is
  // open; the return key then closes it.
  WhenIdle(
      [&] {
        tv::TDialog* dialog = TopDialog();
        // A failed ASSERT leaves only this lambda. The flag then stays false, and the check after
        // the call fails as well.
        ASSERT_NE(dialog, nullptr);
        shown = true;
        EXPECT_EQ(dialog->helpCtx, 69);
        // The line is 70 characters and its view 73 wide, so three blanks must follow it.
        EXPECT_EQ(ScreenAt(X(2, 2), Y(2, 5), 73), kPrimaryLine + "   ");
        // 146,881 sectors * 512 = 75,203,072 bytes.
        EXPECT_EQ(ScreenAt(X(2, 3), Y(2, 10), 40), "Total disk space is 75,203,072 bytes    ");
      },
      "\r");
  ShowPartitionTable(Scan(BootSector({kPrimaryDos})), console);
  EXPECT_TRUE(shown);
  EXPECT_EQ(TopDialog(), nullptr);
  // With a disk present the bell must stay silent.
  EXPECT_EQ(console.output(), "");
}

TEST_F(PartitionDialogTest, WithoutAHardDiskOnlyTheBell) {
  platform::FakeConsole console;
  bool shown = false;
  // Records whether a dialog is open; the escape key is there to close one, should it appear by
  // mistake.
  WhenIdle([&] { shown = TopDialog() != nullptr; }, "\x1b");
  // A fresh fake describes no boot sectors, so the scan reports that there is no hard disk.
  platform::FakeMachineProbe none;
  ShowPartitionTable(ScanPartitionTables(none), console);
  EXPECT_FALSE(shown);
  EXPECT_EQ(console.output(), "\a");
}

}  // namespace
}  // namespace qvl::testing
