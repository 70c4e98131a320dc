// Putting back a root file that has gone missing, from the copy the configuration state
// record names, keeping the copy's time stamp. A restore that fails is shown to the user,
// since the machine would start without that file. A root file that is there but cannot be
// reached (a host link that leads off the drive) is not missing: it is left as it is, and
// the user is told.
#pragma once

#include <string_view>

#include "platform/services.h"

namespace qvl {

void RestoreRootFileWhenMissing(platform::Services& services, std::string_view copy,
                                std::string_view root);

}  // namespace qvl
