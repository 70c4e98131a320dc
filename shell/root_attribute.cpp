/*
 * Compares the whole attribute word, so an AUTOEXEC.BAT with both bits (0x21) matches neither
 * setting and is changed under either; a RootAttribute other than 0 or 1 changes nothing.
 */
#include "shell/root_attribute.h"

#include "config/root_files.h"
#include "core/file_helpers.h"

namespace qvl {

void ApplyRootAttribute(platform::FileSystem& files, const TSetupRecord& setup) {
  const BootFiles root = RootFilesAt(setup.BootDrive1());
  const uint16_t current = GetAttribute(files, root.autoexec);
  if (setup.RootAttribute() == kRootProtected && current != platform::kAttrReadOnly) {
    ProtectBoth(files, root);
  } else if (setup.RootAttribute() == kRootWritable && current != platform::kAttrArchive) {
    UnprotectBoth(files, root);
  }
}

}  // namespace qvl
