#include "shell/root_attribute.h"

#include "core/file_helpers.h"
#include "shell/root_files.h"

namespace qvl {

void ApplyRootAttribute(platform::FileSystem& files, const TSetupRecord& setup) {
  const RootFiles root = RootFilesOf(setup.BootDrive1());
  const uint16_t current = GetAttribute(files, root.autoexec);
  if (setup.RootAttribute() == kRootProtected && current != platform::kAttrReadOnly) {
    SetAttributeOfBoth(files, root.autoexec, root.configSys, platform::kAttrReadOnly);
  } else if (setup.RootAttribute() == kRootWritable && current != platform::kAttrArchive) {
    SetAttributeOfBoth(files, root.autoexec, root.configSys, platform::kAttrArchive);
  }
}

}  // namespace qvl
