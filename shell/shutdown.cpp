#include "shell/shutdown.h"

#include <memory>
#include <string>

#include "core/file_helpers.h"
#include "core/records.h"
#include "shell/data_files.h"
#include "shell/qvl_app.h"
#include "shell/record_access.h"
#include "shell/root_attribute.h"
#include "shell/root_files.h"
#include "shell/root_restore.h"

namespace qvl {

namespace {

using platform::kAttrArchive;
using platform::kAttrReadOnly;

void ProtectWhenWritable(platform::FileSystem& files, const std::string& name) {
  if (GetAttribute(files, name) != kAttrReadOnly) SetAttribute(files, name, kAttrReadOnly);
}

// Editing a protected configuration leaves its files writable until now.
void ProtectListedConfigurations(platform::Services& services) {
  if (!FileExists(services.files, kListFileName)) return;
  RecordRead<TConfigList> list = ReadRecordReporting<TConfigList>(services, kListFileName);
  if (!list.record) return;
  for (int i = 0; i < list.record->Count(); ++i) {
    const TConfigEntry* entry = list.record->EntryAt(i);
    if (entry == nullptr || entry->Attribute() != 1) continue;
    ProtectWhenWritable(services.files, entry->FileName() + ".A");
    ProtectWhenWritable(services.files, entry->FileName() + ".C");
  }
}

void RestoreRootFiles(platform::Services& services, const TSetupRecord& setup,
                      const TConfigState& state) {
  platform::FileSystem& files = services.files;
  const RootFiles root = RootFilesOf(setup.BootDrive1());
  const std::string& autoexecCopy = state.AutoexecCopy();
  const std::string& configCopy = state.ConfigCopy();

  if (GetAttribute(files, root.autoexec) != kAttrArchive) {
    SetAttributeOfBoth(files, root.autoexec, root.configSys, kAttrArchive);
  }
  const bool copiesProtected = GetAttribute(files, autoexecCopy) != kAttrArchive;
  if (copiesProtected) SetAttributeOfBoth(files, autoexecCopy, configCopy, kAttrArchive);

  RestoreRootFileWhenMissing(services, autoexecCopy, root.autoexec);
  RestoreRootFileWhenMissing(services, configCopy, root.configSys);

  const uint16_t wanted = setup.RootAttribute() == kRootProtected ? kAttrReadOnly : kAttrArchive;
  if (GetAttribute(files, root.autoexec) != wanted) {
    SetAttributeOfBoth(files, root.autoexec, root.configSys, wanted);
  }
  if (copiesProtected) SetAttributeOfBoth(files, autoexecCopy, configCopy, kAttrReadOnly);
}

}  // namespace

void RestoreProtection(TQvlApp& app) {
  platform::Services& services = app.services();
  app.SetupRec = ReadRecordOrDefault<TSetupRecord>(services, kSetupFileName, DefaultSetupRecord);
  std::unique_ptr<TConfigState> state =
      ReadRecordOrDefault<TConfigState>(services, kStateFileName, DefaultConfigState);
  // Nothing on an unmapped drive can be reached; start-up has told the user.
  if (BootDriveMapped(services.files, app.SetupRec->BootDrive1())) {
    RestoreRootFiles(services, *app.SetupRec, *state);
  }
  app.SetupRec.reset();
  state.reset();
  ProtectListedConfigurations(services);
}

}  // namespace qvl
