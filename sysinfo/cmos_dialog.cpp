/*
 * Lays out the CMOS record as a fixed form and runs it as a modal dialog. ShowCmosInformation
 * reads the record file, builds a TCmosDialog from the record if there is one, and returns the
 * outcome of the read. The constructor draws each box and then writes that box's lines at fixed
 * positions, using the texts the record already holds.
 */
#include "sysinfo/cmos_dialog.h"

#include <string>

#include "sysinfo/dialog_box.h"
#include "sysinfo/report_files.h"
#include "tv/app/program.h"

namespace qvl {

namespace {

// The lines of each box lie strictly between its third and fourth numbers: 1 and 4 here leave rows
// 2 and 3. The rows are written out again in the constructor, so a box that is moved or resized
// needs its InsertField calls changed too.
const DialogBox kFloppyBox = {2, 34, 1, 4, 29, tv::TRect(4, 1, 18, 2), "~Floppy Disks~"};
const DialogBox kHardDiskBox = {2, 34, 6, 9, 29, tv::TRect(4, 6, 16, 7), "~Hard Disks~"};
const DialogBox kMemoryBox = {2, 34, 11, 14, 29, tv::TRect(4, 11, 12, 12), "~Memory~"};
const DialogBox kMiscellaneousBox = {34, 69, 1, 4, 32, tv::TRect(36, 1, 51, 2), "~Miscellaneous~"};
const DialogBox kStatusBox = {34, 69, 5, 14, 32, tv::TRect(36, 5, 44, 6), "~Status~"};

// A line of a box: the caption followed directly by the field.
void InsertField(tv::TDialog& dialog, int x, int y, int right, std::string_view caption,
                 const std::string& field) {
  InsertLine(dialog, x, y, right, std::string(caption) + field);
}

}  // namespace

TCmosDialog::TCmosDialog(const TCmosRecord& r)
    : tv::TDialog(tv::TRect(5, 2, 75, 20), "CMOS Information") {
  InsertBox(*this, kFloppyBox);
  // The captions are padded on the left to one length within a box, 11 characters here, so that
  // the colons and the fields after them line up.
  InsertField(*this, 4, 2, 32, "  Primary: ", r.FloppyAName());
  InsertField(*this, 4, 3, 32, "Secondary: ", r.FloppyBName());
  InsertBox(*this, kHardDiskBox);
  InsertField(*this, 4, 7, 32, "  Primary: ", r.HardDisk0());
  InsertField(*this, 4, 8, 32, "Secondary: ", r.HardDisk1());
  InsertBox(*this, kMemoryBox);
  InsertField(*this, 4, 12, 32, "    Base: ", r.BaseMemory());
  InsertField(*this, 4, 13, 32, "Extended: ", r.ExtendedMemory());
  InsertBox(*this, kMiscellaneousBox);
  InsertField(*this, 36, 2, 66, " Video Type: ", r.VideoType());
  InsertField(*this, 36, 3, 66, "Coprocessor: ", r.Coprocessor());
  InsertBox(*this, kStatusBox);
  InsertField(*this, 35, 6, 67, " CMOS Battery: ", r.BatteryStatus());
  InsertField(*this, 35, 7, 67, "    CMOS Time: ", r.TimeStatus());
  // Row 8 is left empty, as is row 12 below, to set the battery and time, the configuration checks
  // and the checksum apart.
  InsertField(*this, 35, 9, 67, " Fixed Disk Controller: ", r.DiskControllerStatus());
  InsertField(*this, 35, 10, 67, " Configured Memory: ", r.MemorySizeStatus());
  InsertField(*this, 35, 11, 67, " Configured Equipt: ", r.EquipmentStatus());
  InsertField(*this, 35, 13, 67, " Checksum: ", r.ChecksumStatus());
  InsertOkCancel(*this, 15);
}

RecordFileOutcome ShowCmosInformation(platform::FileSystem& files) {
  RecordRead<TCmosRecord> read = ReadRecordFileOf<TCmosRecord>(files, kCmosFileName);
  tv::TProgram* app = tv::TProgram::application;
  if (read.record && app != nullptr) {
    auto* dialog = new TCmosDialog(*read.record);
    dialog->helpCtx = hcCmosInformation;
    app->ExecuteDialog(dialog);
  }
  // The outcome is returned whether or not a dialog was shown, also when there is no application
  // to show it on.
  return read.outcome;
}

}  // namespace qvl
