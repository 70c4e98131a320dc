// The CMOS Information dialog: its controls as laid out, what it shows on the screen, and
// the command on a missing or damaged CMOS.DAT.
#include "sysinfo/cmos_dialog.h"

#include <gtest/gtest.h>

#include "sysinfo/tests/report_dialog_fixture.h"

namespace qvl::testing {
namespace {

// The arguments go by position: both floppy names come before both floppy sizes, and the memory
// total stands last (640 + 3,072 = 3,712). The dialog shows the names but neither the separate
// sizes nor the total.
TCmosRecord SampleCmos() {
  return TCmosRecord("EGA/VGA", "Yes", "3.5\" 1.44MB", "5.25\" 1.2MB", "1.44MB", "1.2MB",
                     "Type: 47", "None", "   640K", " 3,072K", "Operational", "Valid", "Ok",
                     "Correct", "Correct", "Incorrect", " 3,712K");
}

// The expected controls in the order in which they are compared: each box's own rows, then its
// text lines, and the two buttons at the end.
std::vector<Control> CmosLayout() {
  std::vector<Control> rows;
  auto add = [&rows](const std::vector<Control>& more) {
    rows.insert(rows.end(), more.begin(), more.end());
  };
  // A text control one row high; the right bound bx is exclusive, as in the framework's
  // rectangles.
  auto line = [](int ax, int ay, int bx, std::string text) {
    return Control{Kind::Text, tv::TRect(ax, ay, bx, ay + 1), std::move(text)};
  };
  add(BoxRows(2, 34, 1, 4, 29, 32, tv::TRect(4, 1, 18, 2), "~Floppy Disks~"));
  add({line(4, 2, 32, "  Primary: 3.5\" 1.44MB"), line(4, 3, 32, "Secondary: 5.25\" 1.2MB")});
  add(BoxRows(2, 34, 6, 9, 29, 32, tv::TRect(4, 6, 16, 7), "~Hard Disks~"));
  add({line(4, 7, 32, "  Primary: Type: 47"), line(4, 8, 32, "Secondary: None")});
  add(BoxRows(2, 34, 11, 14, 29, 32, tv::TRect(4, 11, 12, 12), "~Memory~"));
  // The values come padded to seven characters, so 640K and 3,072K end in the same column.
  add({line(4, 12, 32, "    Base:    640K"), line(4, 13, 32, "Extended:  3,072K")});
  add(BoxRows(34, 69, 1, 4, 32, 67, tv::TRect(36, 1, 51, 2), "~Miscellaneous~"));
  add({line(36, 2, 66, " Video Type: EGA/VGA"), line(36, 3, 66, "Coprocessor: Yes")});
  add(BoxRows(34, 69, 5, 14, 32, 67, tv::TRect(36, 5, 44, 6), "~Status~"));
  // Rows 8 and 12 are left blank to separate the groups, and the lines start at column 35, right
  // beside the box edge.
  add({line(35, 6, 67, " CMOS Battery: Operational"), line(35, 7, 67, "    CMOS Time: Valid"),
       line(35, 9, 67, " Fixed Disk Controller: Ok"),
       line(35, 10, 67, " Configured Memory: Correct"),
       line(35, 11, 67, " Configured Equipt: Correct"), line(35, 13, 67, " Checksum: Incorrect")});
  add({{Kind::Button, tv::TRect(40, 15, 50, 17), "~O~k"},
       {Kind::Button, tv::TRect(55, 15, 65, 17), "Cancel"}});
  return rows;
}

using CmosDialogTest = ReportDialogTest;

TEST_F(CmosDialogTest, IsBuiltAsLaidOut) {
  TCmosDialog dialog(SampleCmos());
  EXPECT_EQ(dialog.GetBounds(), tv::TRect(5, 2, 75, 20));
  EXPECT_EQ(dialog.title, "CMOS Information");
  ExpectControls(&dialog, CmosLayout());
  ExpectButtons(&dialog);
}

TEST_F(CmosDialogTest, ShowsTheFileOnTheDesktop) {
  ASSERT_EQ(WriteRecordFile(files, "CMOS.DAT", SampleCmos()), platform::DosError::None);
  bool shown = false;
  // Must be set up before ShowCmosInformation, which does not return until the dialog closes; the
  // carriage return at the end is what closes it.
  WhenIdle(
      [&] {
        tv::TDialog* dialog = TopDialog();
        // A failed assertion leaves only the lambda. The flag below then stays false, so the check
        // after the call fails as well.
        ASSERT_NE(dialog, nullptr);
        shown = true;
        EXPECT_EQ(dialog->helpCtx, 65);
        // The title stands over the top edge with a blank on either side.
        EXPECT_EQ(ScreenAt(X(5, 2), Y(2, 1), 31),
                  "\xDA\xC4 Floppy Disks " + std::string(14, '\xC4') + "\xBF");
        // 31 cells are the two edges and the 29 columns between them. The text control starts at
        // column 4, so one blank precedes the caption's own leading blanks.
        EXPECT_EQ(ScreenAt(X(5, 2), Y(2, 2), 31), "\xB3   Primary: 3.5\" 1.44MB      \xB3");
        EXPECT_EQ(ScreenAt(X(5, 2), Y(2, 4), 31), "\xC0" + std::string(29, '\xC4') + "\xD9");
        EXPECT_EQ(ScreenAt(X(5, 34), Y(2, 9), 34), "\xB3 Fixed Disk Controller: Ok      \xB3");
        // Row 8 of the status box holds no control and must show only blanks between the edges.
        EXPECT_EQ(ScreenAt(X(5, 34), Y(2, 8), 34), "\xB3" + std::string(32, ' ') + "\xB3");
        EXPECT_EQ(ScreenAt(X(5, 4), Y(2, 6), 12), " Hard Disks ");
      },
      "\r");
  RecordFileOutcome outcome = ShowCmosInformation(files);
  EXPECT_TRUE(shown);
  EXPECT_EQ(outcome.status, RecordStatus::Loaded);
  // The dialog must be gone from the desktop once the command returns.
  EXPECT_EQ(TopDialog(), nullptr);
}

TEST_F(CmosDialogTest, CancelOnlyClosesIt) {
  ASSERT_EQ(WriteRecordFile(files, "CMOS.DAT", SampleCmos()), platform::DosError::None);
  // Keeps the file's bytes from before the command, so that any rewriting by the dialog shows in
  // the comparison.
  const std::string before = *files.Contents("CMOS.DAT");
  bool shown = false;
  WhenIdle([&] { shown = TopDialog() != nullptr; }, "\x1b");
  ShowCmosInformation(files);
  EXPECT_TRUE(shown);
  EXPECT_EQ(files.Contents("CMOS.DAT"), before);
}

TEST_F(CmosDialogTest, NothingWithoutTheFile) {
  bool shown = false;
  // The callback is set up although no dialog is expected: one that opened by mistake would set
  // the flag and be closed by the Escape key instead of waiting for input.
  WhenIdle([&] { shown = TopDialog() != nullptr; }, "\x1b");
  EXPECT_EQ(ShowCmosInformation(files).status, RecordStatus::Missing);
  EXPECT_FALSE(shown);
}

TEST_F(CmosDialogTest, ADamagedFileShowsNoDialogAndIsReported) {
  files.PutFile("CMOS.DAT", "damaged");
  bool shown = false;
  WhenIdle([&] { shown = TopDialog() != nullptr; }, "\x1b");
  // A file that is present but holds no record must be told apart from a missing one, since the
  // caller reports only the former.
  EXPECT_EQ(ShowCmosInformation(files).status, RecordStatus::Damaged);
  EXPECT_FALSE(shown);
}

}  // namespace
}  // namespace qvl::testing
