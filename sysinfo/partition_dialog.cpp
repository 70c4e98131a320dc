/*
 * Lays out the finished partition scan as a modal dialog. It reads no disk itself: the report
 * lines and the total text come ready made from the scan, and the constructor only places them
 * between fixed headings, rules and buttons.
 */
#include "sysinfo/partition_dialog.h"

#include <string>

#include "sysinfo/dialog_box.h"
#include "tv/app/program.h"
#include "tv/controls/button.h"

namespace qvl {

namespace {

constexpr char kHorizontal = '\xC4';
constexpr int kRuleLength = 70;

}  // namespace

TPartitionDialog::TPartitionDialog(const PartitionScan& scan)
    : tv::TDialog(tv::TRect(2, 2, 78, 17), "Hard Disk Partition Table") {
  const std::string rule(kRuleLength, kHorizontal);
  InsertLine(*this, 3, 2, 75,
             "                 Starting           Ending         Relative  Number of");
  InsertLine(*this, 3, 3, 75,
             "System Boot Side Track Sector  Side Track Sector   Sectors    Sectors");
  InsertLine(*this, 3, 4, 75, rule);
  for (int i = 1; i <= 4; ++i) {
    const std::string& line = scan.PartitionLines[static_cast<size_t>(i - 1)];
    // Entries 1 to 4 go on rows 5 to 8, between the rules on rows 4 and 9; an unused entry leaves
    // its row blank.
    if (!line.empty()) InsertLine(*this, 2, i + 4, 75, line);
  }
  InsertLine(*this, 3, 9, 75, rule);
  InsertLine(*this, 3, 10, 75, "Total disk space is " + scan.PartitionTotalText + " bytes");
  Insert(new tv::TButton(tv::TRect(48, 12, 58, 14), "~O~k", tv::cmOK, tv::bfDefault));
  Insert(new tv::TButton(tv::TRect(63, 12, 73, 14), "Cancel", tv::cmCancel, 0));
  // Comes after both inserts, so that the selection moves on from the last button to OK.
  SelectNext(false);
}

void ShowPartitionTable(const PartitionScan& scan, platform::Console& console) {
  if (scan.NoHardDisk) {
    console.Bell();
    return;
  }
  tv::TProgram* app = tv::TProgram::application;
  if (app == nullptr) return;
  auto* dialog = new TPartitionDialog(scan);
  dialog->helpCtx = hcPartitionTable;
  app->ExecuteDialog(dialog);
}

}  // namespace qvl
