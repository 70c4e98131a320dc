/*
 * Lifts protection from the root files and their copies, restores what is missing, then sets the
 * final attributes. The setup record gives the drive and the wanted protection, the state record
 * the copies. The listed configurations are protected last, and also when the boot drive is not
 * mapped.
 */
#include "shell/shutdown.h"

#include <memory>

#include "config/activation_records.h"
#include "config/config_selection.h"
#include "config/root_files.h"
#include "core/file_helpers.h"
#include "core/records.h"
#include "shell/qvl_app.h"
#include "shell/root_attribute.h"
#include "shell/root_restore.h"

namespace qvl {

namespace {

using platform::kAttrArchive;
using platform::kAttrReadOnly;

// Editing a protected configuration leaves its files writable until now.
void ProtectListedConfigurations(platform::Services& services) {
  if (!FileExists(services.files, kConfigListFile)) return;
  ConfigListRead read = ReadConfigListTellingProblems(services);
  if (!read.list) return;
  for (int i = 0; i < read.list->Count(); ++i) {
    const TConfigEntry* entry = read.list->EntryAt(i);
    // Entries that are null or not marked with attribute 1 are passed over, so an unprotected
    // configuration keeps its attributes.
    if (entry == nullptr || entry->Attribute() != 1) continue;
    ProtectBoth(services.files, ConfigFilesOf(*entry));
  }
}

void RestoreRootFiles(platform::Services& services, const TSetupRecord& setup,
                      const TConfigState& state) {
  platform::FileSystem& files = services.files;
  const BootFiles root = RootFilesAt(setup.BootDrive1());
  const BootFiles copies{state.AutoexecCopy(), state.ConfigCopy()};

  // The AUTOEXEC.BAT of each pair decides whether both of its files are changed.
  if (GetAttribute(files, root.autoexec) != kAttrArchive) UnprotectBoth(files, root);
  // Remembered before the change below, since afterwards the attribute no longer tells. Anything
  // but exactly the archive value counts as protected, and such copies are made read-only again at
  // the end.
  const bool copiesProtected = GetAttribute(files, copies.autoexec) != kAttrArchive;
  if (copiesProtected) UnprotectBoth(files, copies);

  // Both restores run after protection is lifted and before it is set again, so a file just copied
  // back also gets the wanted attribute.
  RestoreRootFileWhenMissing(services, copies.autoexec, root.autoexec);
  RestoreRootFileWhenMissing(services, copies.configSys, root.configSys);

  const uint16_t wanted = setup.RootAttribute() == kRootProtected ? kAttrReadOnly : kAttrArchive;
  if (GetAttribute(files, root.autoexec) != wanted) SetBothWhereNot(files, root, wanted);
  if (copiesProtected) ProtectBoth(files, copies);
}

}  // namespace

void RestoreProtection(TQvlApp& app) {
  platform::Services& services = app.services();
  app.SetupRec = ReadRecordOrDefault<TSetupRecord>(services, kSetupRecordFile, DefaultSetupRecord);
  std::unique_ptr<TConfigState> state =
      ReadRecordOrDefault<TConfigState>(services, kStateRecordFile, DefaultConfigState);
  // Nothing on an unmapped drive can be reached; start-up has told the user.
  if (BootDriveMapped(services.files, app.SetupRec->BootDrive1())) {
    RestoreRootFiles(services, *app.SetupRec, *state);
  }
  // The records are released before the configuration list is read; that step needs neither.
  app.SetupRec.reset();
  state.reset();
  ProtectListedConfigurations(services);
}

}  // namespace qvl
