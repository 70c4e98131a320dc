#include "config/activation.h"

#include <memory>
#include <vector>

#include "config/activation_records.h"
#include "config/consistency_check.h"
#include "config/journaled_change.h"
#include "config/root_files.h"
#include "config/user_messages.h"
#include "core/config_state.h"
#include "core/file_helpers.h"

namespace qvl {

namespace {

using platform::DosError;

constexpr size_t kDriveOnlyLength = 2;

// None when the file can be opened for reading, else the reason it cannot.
DosError ReadableError(platform::FileSystem& files, std::string_view name) {
  platform::Result<std::unique_ptr<platform::File>> file =
      files.Open(name, platform::OpenMode::Read);
  return file ? DosError::None : file.error();
}

// Both files of the pair can be read; otherwise the user is told about the first that
// cannot.
bool BothReadable(platform::Services& services, const BootFiles& pair) {
  for (const std::string& name : {pair.autoexec, pair.configSys}) {
    const DosError error = ReadableError(services.files, name);
    if (error != DosError::None) {
      ReportFileError(services, "Cannot Read", name, error);
      return false;
    }
  }
  return true;
}

// A copy of `source` staged to replace `target`; the user is told when it cannot be made.
bool StageCopy(platform::Services& services, JournaledChange& change, const std::string& source,
               const std::string& target) {
  platform::Result<std::string> staged = change.Stage(
      target, [&](const std::string& name) { return CopyFile(services.files, source, name); },
      source);
  if (staged) return true;
  ReportCopyError(services, source, target, staged.error());
  return false;
}

// QVLMGR.CFG, when it exists and can be read, staged to name the entry as the copied
// configuration.
bool StageStateRecord(platform::Services& services, JournaledChange& change,
                      const TConfigEntry& entry) {
  if (!FileExists(services.files, kStateRecordFile)) return true;
  RecordRead<TConfigState> read =
      ReadRecordTellingProblems<TConfigState>(services, kStateRecordFile);
  if (!read.record) return true;
  const BootFiles own = ConfigFilesOf(entry);
  read.record->SetCopiedDescription(entry.Description());
  read.record->SetAutoexecCopy(own.autoexec);
  read.record->SetConfigCopy(own.configSys);
  platform::Result<std::string> staged = change.Stage(
      kStateRecordFile,
      [&](const std::string& name) { return WriteRecordFile(services.files, name, *read.record); });
  if (staged) return true;
  ReportFileError(services, "Cannot Write", kStateRecordFile, staged.error());
  return false;
}

// Both files for every boot drive and the state record are staged before any of them
// replaces the file it is for, so that a full disk or a read error leaves every root file
// and the record as they were; after that they take their places together.
bool CopyToBootDrives(platform::Services& services, const TConfigEntry& entry,
                      const std::vector<BootFiles>& roots) {
  const BootFiles own = ConfigFilesOf(entry);
  JournaledChange change(services.files, ChangePurpose::Load, entry.Description());
  for (const BootFiles& root : roots) {
    if (!StageCopy(services, change, own.autoexec, root.autoexec) ||
        !StageCopy(services, change, own.configSys, root.configSys)) {
      return false;
    }
  }
  if (!StageStateRecord(services, change, entry)) return false;
  const DosError error = change.Commit();
  if (error == DosError::None) return true;
  ReportFileError(services, "Cannot Write", change.failedFile(), error);
  return false;
}

}  // namespace

std::string BootDrivePrefix(std::string_view bootDrive) {
  std::string prefix(bootDrive);
  if (prefix.size() <= kDriveOnlyLength && !prefix.ends_with('\\')) prefix += '\\';
  return prefix;
}

bool CreateConfigFiles(platform::Services& services, const TConfigEntry& entry,
                       std::string_view sourceAutoexec, std::string_view sourceConfig) {
  const BootFiles sources{std::string(sourceAutoexec), std::string(sourceConfig)};
  if (!BothReadable(services, sources)) return false;
  const BootFiles own = ConfigFilesOf(entry);
  const bool autoexecExisted = FileExists(services.files, own.autoexec);
  DosError error = CopyWithHeader(services.files, sources.autoexec, own.autoexec,
                                  AutoexecHeaderLine(entry.Description()));
  if (error != DosError::None) {
    ReportCopyError(services, sources.autoexec, own.autoexec, error);
    return false;
  }
  error = CopyWithHeader(services.files, sources.configSys, own.configSys,
                         ConfigSysHeaderLine(entry.Description()));
  if (error != DosError::None) {
    ReportCopyError(services, sources.configSys, own.configSys, error);
    // Half a configuration is no configuration: the .A made just now goes again.
    if (!autoexecExisted) services.files.Delete(own.autoexec);
    return false;
  }
  return true;
}

bool ActivateConfig(platform::Services& services, TSetupRecord& setup, const TConfigEntry& entry) {
  if (!FileExists(services.files, kSetupRecordFile)) {
    ReportSetupMissing(services);
    return false;
  }
  const BootFiles own = ConfigFilesOf(entry);
  // Checked first so that a missing .C does not leave the root with only the new
  // AUTOEXEC.BAT.
  if (!BothReadable(services, own)) return false;

  setup.SetBootDrive1(BootDrivePrefix(setup.BootDrive1()));
  const BootFiles root = RootFilesAt(setup.BootDrive1());
  // Inside "~L~oad" the root files are writable already; called on its own, activation
  // lifts and restores the protection itself.
  const bool rootProtected = setup.RootAttribute() == kRootFilesProtected;
  LiftedProtection lifted;
  if (rootProtected) lifted = UnprotectForWrite(services.files, root);

  std::vector<BootFiles> roots{root};
  if (!setup.BootDrive2().empty()) {
    setup.SetBootDrive2(BootDrivePrefix(setup.BootDrive2()));
    roots.push_back(RootFilesAt(setup.BootDrive2()));
  }
  const bool copied = CopyToBootDrives(services, entry, roots);

  if (rootProtected) ProtectAfterWrite(services.files, root, lifted);
  return copied;
}

void LoadConfig(platform::Services& services, TConfigList& list, const TConfigEntry& entry) {
  RecordRead<TSetupRecord> read =
      ReadRecordTellingProblems<TSetupRecord>(services, kSetupRecordFile);
  if (!read.record) {
    if (read.outcome.status == RecordStatus::Missing) ReportSetupMissing(services);
    return;
  }
  TSetupRecord& setup = *read.record;
  const bool rootProtected = setup.RootAttribute() == kRootFilesProtected;
  const bool entryProtected = entry.Attribute() == kConfigFilesProtected;
  const BootFiles own = ConfigFilesOf(entry);

  if (rootProtected) UnprotectBoth(services.files, RootFilesAt(setup.BootDrive1()));
  if (entryProtected) UnprotectBoth(services.files, own);
  if (CheckRootFiles(services, setup, list)) ActivateConfig(services, setup, entry);
  // Activation may have added the backslash to BootDrive1; these are the files it wrote.
  if (rootProtected) ProtectBoth(services.files, RootFilesAt(setup.BootDrive1()));
  if (entryProtected) ProtectBoth(services.files, own);
}

}  // namespace qvl
