// The System Information dialog: its controls as laid out, what it shows on the screen, and
// the command on a missing or damaged SYSINFO.DAT.
#include "sysinfo/sys_info_dialog.h"

#include <gtest/gtest.h>

#include "sysinfo/tests/report_dialog_fixture.h"

namespace qvl::testing {
namespace {

// The memory sizes are padded on the left to seven characters, which lines up their last digits in
// the dialog.
TSysInfoRecord SampleInfo(std::string_view machine = "PS/2 Model 80, 20MHz, 386") {
  return TSysInfoRecord(machine, "03/30/87", "Intel 80386", "Video Graphics Array (VGA)",
                        "PS/2 Mouse, 2 Buttons, (Microsoft v8.20)", "1.44MB, None", "41MB",
                        "   640K", "15,360K", " 2,048K", "MCA", "80387", "2", "1", "Yes", "101-key",
                        "DOS 6.20");
}

// The rows follow the order in which the dialog inserts its controls, because ExpectControls
// compares them index by index. Each box comes before its captions, and the two buttons must stay
// last, where ExpectButtons looks for them.
std::vector<Control> SysInfoLayout() {
  std::vector<Control> rows;
  auto add = [&rows](const std::vector<Control>& more) {
    rows.insert(rows.end(), more.begin(), more.end());
  };
  // Caption and value of one line.
  auto value = [&rows](int ax, int ay, int bx, std::string caption, int right, std::string text) {
    // The right edge of a rectangle is exclusive, so bx can end the caption and start the value
    // without an overlap.
    rows.push_back({Kind::Text, tv::TRect(ax, ay, bx, ay + 1), std::move(caption)});
    rows.push_back({Kind::Text, tv::TRect(bx, ay, right, ay + 1), std::move(text)});
  };
  // This box covers columns 2 to 67, which is 66 characters: 64 of line and two corners. Its sides
  // fill rows 2 to 6, one for each value.
  add(BoxRows(2, 68, 1, 7, 64, 67, tv::TRect(4, 1, 14, 2), "~Computer~"));
  value(4, 2, 20, "  Machine Type:", 60, "PS/2 Model 80, 20MHz, 386");
  value(4, 3, 20, "     BIOS Date:", 31, "03/30/87");
  value(4, 4, 20, "Microprocessor:", 65, "Intel 80386");
  value(4, 5, 20, " Video Adapter:", 65, "Video Graphics Array (VGA)");
  value(4, 6, 20, "    Mouse Type:", 65, "PS/2 Mouse, 2 Buttons, (Microsoft v8.20)");
  add(BoxRows(2, 35, 8, 11, 31, 34, tv::TRect(4, 8, 11, 9), "~Disks~"));
  value(4, 9, 18, "Floppy Disks:", 34, "1.44MB, None");
  value(4, 10, 18, "  Hard Disks:", 30, "41MB");
  add(BoxRows(2, 35, 12, 16, 31, 34, tv::TRect(4, 12, 12, 13), "~Memory~"));
  value(4, 13, 21, "     DOS Memory:", 29, "   640K");
  value(4, 14, 21, "Extended Memory:", 29, "15,360K");
  value(4, 15, 21, "Expanded Memory:", 29, " 2,048K");
  add(BoxRows(36, 68, 8, 16, 30, 67, tv::TRect(38, 8, 50, 9), "~Other Info~"));
  value(38, 9, 56, "        Bus Type:", 66, "MCA");
  value(38, 10, 56, "Math Coprocessor:", 66, "80387");
  value(38, 11, 56, "    Serial Ports:", 60, "2");
  value(38, 12, 56, "  Parallel Ports:", 60, "1");
  value(38, 13, 56, "       Game Port:", 60, "Yes");
  value(38, 14, 56, "   Keyboard Type:", 66, "101-key");
  value(38, 15, 56, "Operating System:", 66, "DOS 6.20");
  add({{Kind::Button, tv::TRect(40, 17, 50, 19), "~O~k"},
       {Kind::Button, tv::TRect(55, 17, 65, 19), "Cancel"}});
  return rows;
}

using SysInfoDialogTest = ReportDialogTest;

TEST_F(SysInfoDialogTest, IsBuiltAsLaidOut) {
  TSysInfoDialog dialog(SampleInfo());
  EXPECT_EQ(dialog.GetBounds(), tv::TRect(5, 1, 75, 21));
  EXPECT_EQ(dialog.title, "System Information");
  ExpectControls(&dialog, SysInfoLayout());
  ExpectButtons(&dialog);
}

TEST_F(SysInfoDialogTest, ShowsTheFileOnTheDesktop) {
  ASSERT_EQ(WriteRecordFile(files, "SYSINFO.DAT", SampleInfo()), platform::DosError::None);
  bool shown = false;
  // The dialog runs modally inside ShowSystemInformation, so the checks and the Enter that closes
  // it must be queued before the call. A failed ASSERT leaves only the lambda; the flag tells the
  // test body that a dialog was really seen.
  WhenIdle(
      [&] {
        tv::TDialog* dialog = TopDialog();
        ASSERT_NE(dialog, nullptr);
        shown = true;
        EXPECT_EQ(dialog->helpCtx, 68);
        // The title covers columns 4 to 13 of the top edge, leaving one line character before it
        // and 53 after: 1 + 1 + 10 + 53 + 1 = 66.
        EXPECT_EQ(ScreenAt(X(5, 2), Y(1, 1), 66),
                  "\xDA\xC4 Computer " + std::string(53, '\xC4') + "\xBF");
        EXPECT_EQ(ScreenAt(X(5, 2), Y(1, 2), 66),
                  "\xB3   Machine Type: PS/2 Model 80, 20MHz, 386" + std::string(22, ' ') + "\xB3");
        EXPECT_EQ(ScreenAt(X(5, 36), Y(1, 15), 32), "\xB3 Operating System: DOS 6.20   \xB3");
        // The two lower boxes end on the same row with column 35 blank between them: 33 + 1 + 32 =
        // 66.
        EXPECT_EQ(ScreenAt(X(5, 2), Y(1, 16), 66), "\xC0" + std::string(31, '\xC4') + "\xD9 \xC0" +
                                                       std::string(30, '\xC4') + "\xD9");
      },
      "\r");
  EXPECT_EQ(ShowSystemInformation(files).status, RecordStatus::Loaded);
  EXPECT_TRUE(shown);
  EXPECT_EQ(TopDialog(), nullptr);
}

// A value longer than its field wraps at a word; only the first row shows.
TEST_F(SysInfoDialogTest, ALongValueShowsItsFirstRow) {
  // This text has 41 characters and the field 40, so the last word moves to a second row, which a
  // field one row high does not show. What remains is 27 characters and 13 blanks.
  ASSERT_EQ(WriteRecordFile(files, "SYSINFO.DAT",
                            SampleInfo("PS/2 Model 56/57, 20/40MHz, 386SX/486SLC2")),
            platform::DosError::None);
  std::string row;
  std::string below;
  WhenIdle(
      [&] {
        row = ScreenAt(X(5, 20), Y(1, 2), 40);
        below = ScreenAt(X(5, 20), Y(1, 3), 40);
      },
      "\x1b");
  ShowSystemInformation(files);
  EXPECT_EQ(row, "PS/2 Model 56/57, 20/40MHz," + std::string(13, ' '));
  // The wrapped word must not run over the BIOS date in the row below.
  EXPECT_EQ(below.substr(0, 11), "03/30/87   ");
}

TEST_F(SysInfoDialogTest, NothingWithoutTheFile) {
  bool shown = false;
  // The Esc would close a dialog opened by mistake, so the test would fail on the flag and not
  // wait for a key.
  WhenIdle([&] { shown = TopDialog() != nullptr; }, "\x1b");
  EXPECT_EQ(ShowSystemInformation(files).status, RecordStatus::Missing);
  EXPECT_FALSE(shown);
}

TEST_F(SysInfoDialogTest, ADamagedFileShowsNoDialogAndIsReported) {
  // The file exists but holds no record, which must be told apart from a missing one.
  files.PutFile("SYSINFO.DAT", "damaged");
  bool shown = false;
  WhenIdle([&] { shown = TopDialog() != nullptr; }, "\x1b");
  EXPECT_EQ(ShowSystemInformation(files).status, RecordStatus::Damaged);
  EXPECT_FALSE(shown);
}

}  // namespace
}  // namespace qvl::testing
