#include "platform/backup_copy.h"

#include "platform/file_copy.h"

namespace platform {

DosError MakeBackupCopy(FileSystem& files, std::string_view name, std::string_view backupName) {
  // Checked first so that a missing file does not cost the older backup.
  Result<DosStamp> stamp = files.GetStamp(name);
  if (!stamp) return stamp.error();
  if (files.FileExists(backupName)) {
    const DosError deleted = files.Delete(backupName);
    if (deleted != DosError::None) return deleted;
  }
  // A second name shares the stamp already.
  if (files.Link(name, backupName) == DosError::None) return DosError::None;
  return CopyFileWithStamp(files, name, backupName);
}

}  // namespace platform
