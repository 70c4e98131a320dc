// The "CMOS Information" dialog on the record of CMOS.DAT, and the CMOS Values command
// that shows it.
#pragma once

#include <cstdint>

#include "core/cmos_record.h"
#include "core/record_file.h"
#include "platform/file_system.h"
#include "tv/dialogs/dialog.h"

namespace qvl {

inline constexpr uint16_t hcCmosInformation = 65;

// Five boxes (floppy disks, hard disks, memory, miscellaneous, status) with one static text
// per line, and the "~O~k" and "Cancel" buttons; "~O~k" is the current control.
class TCmosDialog : public tv::TDialog {
 public:
  explicit TCmosDialog(const TCmosRecord& record);
};

// cmCmosValues: the dialog on CMOS.DAT, modally on the desktop; nothing when the file is
// missing. The outcome of reading the file, for the caller to tell the user about a file
// that is damaged or cannot be read.
RecordFileOutcome ShowCmosInformation(platform::FileSystem& files);

}  // namespace qvl
