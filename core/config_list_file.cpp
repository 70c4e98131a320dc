/*
 * Reads the stored list in one pass, then decides whether the file was sound, unreadable or
 * damaged, and sets it aside only in the last case.
 */
#include "core/config_list_file.h"

#include "tv/objects/buf_stream.h"

namespace qvl {

ConfigListRead ReadConfigListFile(platform::FileSystem& files, std::string_view name) {
  ConfigListRead read;
  read.outcome.fileName = std::string(name);
  if (!files.FileExists(name)) return read;
  bool clean = false;
  {
    tv::TBufStream stream(files, name, tv::stOpenRead, kRecordBufferSize);
    if (stream.ReadWord() == TConfigList::kTypeNumber) {
      StoredConfigList stored = ReadStoredConfigList(stream);
      read.list = std::move(stored.list);
      // Bytes left over after the last entry count as damage, even when each entry was read.
      clean = stored.sound && stream.Ok() && stream.GetPos() == stream.GetSize();
    }
    const platform::DosError failure = ReadFailure(stream);
    if (failure != platform::DosError::None) {
      // Entries read before a failed read are dropped: the file stays in place, and a partial list
      // must not pass for its contents.
      read.list.reset();
      read.outcome.status = RecordStatus::Unreadable;
      read.outcome.error = failure;
      return read;
    }
  }
  if (clean) {
    read.outcome.status = RecordStatus::Loaded;
    return read;
  }
  // A wrong type number leaves no list at all, yet a damaged file still promises one.
  if (!read.list) read.list = std::make_unique<TConfigList>();
  // The stream's block has ended by now, so its hold on the file is gone before the file is set
  // aside.
  read.outcome = SetDamagedFileAside(files, name);
  return read;
}

}  // namespace qvl
