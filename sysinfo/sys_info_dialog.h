// The "System Information" dialog on the record of SYSINFO.DAT, and the Information
// command that shows it.
#pragma once

#include <cstdint>

#include "core/record_file.h"
#include "core/sys_info_record.h"
#include "platform/file_system.h"
#include "tv/dialogs/dialog.h"

namespace qvl {

inline constexpr uint16_t hcSystemInformation = 68;

// Four boxes (computer, disks, memory, other information) with a caption and a value per
// line, and the "~O~k" and "Cancel" buttons; "~O~k" is the current control.
class TSysInfoDialog : public tv::TDialog {
 public:
  explicit TSysInfoDialog(const TSysInfoRecord& record);
};

// cmSysInfo: the dialog on SYSINFO.DAT, modally on the desktop; nothing when the file is
// missing. The outcome of reading the file, for the caller to tell the user about a file
// that is damaged or cannot be read.
RecordFileOutcome ShowSystemInformation(platform::FileSystem& files);

}  // namespace qvl
