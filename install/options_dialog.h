// The "Change Installation Options" dialog: the destination directory and the boot drive of
// the setup record, typed in capitals. It is shown again, after the bell and a message, for
// as long as either is left empty.
#pragma once

#include <cstdint>

#include "core/setup_record.h"
#include "platform/console.h"

namespace qvl {

// cmCancel, with the record unchanged; or cmOK with both fields stored in it.
uint16_t ChangeInstallOptions(TSetupRecord& setup, platform::Console& console);

}  // namespace qvl
