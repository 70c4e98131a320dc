// The DOS error number that stands for a host errno value.
#pragma once

#include "platform/dos_error.h"

namespace platform {

// ENOENT means the last name of a path is missing (FileNotFound); a missing directory on the
// way is found by the caller before it asks the host. Unknown values give AccessDenied.
DosError DosErrorFromErrno(int error);

}  // namespace platform
