// Bringing the first boot drive's root files to the protection the setup record asks for:
// read-only (0x01) for RootAttribute 1, archive (0x20) for 0. The attribute of the root
// AUTOEXEC.BAT decides whether both files are changed.
#pragma once

#include "core/setup_record.h"
#include "platform/file_system.h"

namespace qvl {

inline constexpr uint16_t kRootProtected = 1;
inline constexpr uint16_t kRootWritable = 0;

void ApplyRootAttribute(platform::FileSystem& files, const TSetupRecord& setup);

}  // namespace qvl
