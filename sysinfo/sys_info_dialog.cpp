/*
 * Turns a stored system record into a modal dialog. ShowSystemInformation reads the record file
 * first and builds the dialog only when a record was loaded and an application exists to run it.
 * The constructor then draws each box from its constant and fills it with caption and value pairs
 * through InsertValue. The outcome of the read goes back to the caller whether or not a dialog was
 * shown.
 */
#include "sysinfo/sys_info_dialog.h"

#include "sysinfo/dialog_box.h"
#include "sysinfo/report_files.h"
#include "tv/app/program.h"

namespace qvl {

namespace {

// The box spans rows 1 to 7, which leaves rows 2 to 6 for its five values. Of its 66 columns (68 -
// 2) the two edges take one each, hence 64. The title's rectangle lies on the top row and is 10
// wide: eight letters and a blank on either side, the tildes not counted.
const DialogBox kComputerBox = {2, 68, 1, 7, 64, tv::TRect(4, 1, 14, 2), "~Computer~"};
const DialogBox kDisksBox = {2, 35, 8, 11, 31, tv::TRect(4, 8, 11, 9), "~Disks~"};
const DialogBox kMemoryBox = {2, 35, 12, 16, 31, tv::TRect(4, 12, 12, 13), "~Memory~"};
const DialogBox kOtherBox = {36, 68, 8, 16, 30, tv::TRect(38, 8, 50, 9), "~Other Info~"};

// A line of a box: the caption up to `valueX`, the value from there to `right`.
void InsertValue(tv::TDialog& dialog, int x, int y, int valueX, int right, std::string_view caption,
                 const std::string& value) {
  // The caption's right bound is the value's left bound, so a caption longer than valueX - x has
  // no room.
  InsertLine(dialog, x, y, valueX, caption);
  InsertLine(dialog, valueX, y, right, value);
}

}  // namespace

TSysInfoDialog::TSysInfoDialog(const TSysInfoRecord& r)
    : tv::TDialog(tv::TRect(5, 1, 75, 21), "System Information") {
  InsertBox(*this, kComputerBox);
  InsertValue(*this, 4, 2, 20, 60, "  Machine Type:", r.MachineType());
  InsertValue(*this, 4, 3, 20, 31, "     BIOS Date:", r.BiosDate());
  InsertValue(*this, 4, 4, 20, 65, "Microprocessor:", r.Processor());
  InsertValue(*this, 4, 5, 20, 65, " Video Adapter:", r.VideoAdapter());
  InsertValue(*this, 4, 6, 20, 65, "    Mouse Type:", r.MouseType());
  InsertBox(*this, kDisksBox);
  InsertValue(*this, 4, 9, 18, 34, "Floppy Disks:", r.FloppyDisks());
  InsertValue(*this, 4, 10, 18, 30, "  Hard Disks:", r.HardDisks());
  InsertBox(*this, kMemoryBox);
  InsertValue(*this, 4, 13, 21, 29, "     DOS Memory:", r.DosMemory());
  InsertValue(*this, 4, 14, 21, 29, "Extended Memory:", r.ExtendedMemory());
  InsertValue(*this, 4, 15, 21, 29, "Expanded Memory:", r.ExpandedMemory());
  InsertBox(*this, kOtherBox);
  InsertValue(*this, 38, 9, 56, 66, "        Bus Type:", r.BusType());
  InsertValue(*this, 38, 10, 56, 66, "Math Coprocessor:", r.MathCoprocessor());
  InsertValue(*this, 38, 11, 56, 60, "    Serial Ports:", r.SerialPorts());
  InsertValue(*this, 38, 12, 56, 60, "  Parallel Ports:", r.ParallelPorts());
  InsertValue(*this, 38, 13, 56, 60, "       Game Port:", r.GamePort());
  InsertValue(*this, 38, 14, 56, 66, "   Keyboard Type:", r.KeyboardType());
  InsertValue(*this, 38, 15, 56, 66, "Operating System:", r.OperatingSystem());
  InsertOkCancel(*this, 17);
}

RecordFileOutcome ShowSystemInformation(platform::FileSystem& files) {
  RecordRead<TSysInfoRecord> read = ReadRecordFileOf<TSysInfoRecord>(files, kSysInfoFileName);
  tv::TProgram* app = tv::TProgram::application;
  // Without a record or an application the dialog is skipped, but the outcome is still returned.
  if (read.record && app != nullptr) {
    auto* dialog = new TSysInfoDialog(*read.record);
    // Set before ExecuteDialog, which returns only after the dialog has closed.
    dialog->helpCtx = hcSystemInformation;
    app->ExecuteDialog(dialog);
  }
  return read.outcome;
}

}  // namespace qvl
