#include "config/activation.h"

#include <memory>

#include "config/activation_records.h"
#include "config/consistency_check.h"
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

bool CopyTelling(platform::Services& services, std::string_view source, std::string_view target) {
  const DosError error = CopyFile(services.files, source, target);
  if (error == DosError::None) return true;
  ReportCopyError(services, source, target, error);
  return false;
}

struct PairCopied {
  bool autoexec = false;
  bool configSys = false;
  bool Both() const { return autoexec && configSys; }
};

// AUTOEXEC.BAT first; CONFIG.SYS only when that worked.
PairCopied CopyPair(platform::Services& services, const BootFiles& from, const BootFiles& to) {
  PairCopied copied;
  copied.autoexec = CopyTelling(services, from.autoexec, to.autoexec);
  copied.configSys = copied.autoexec && CopyTelling(services, from.configSys, to.configSys);
  return copied;
}

// Records in QVLMGR.CFG, when it exists, which of the entry's files are now in the first
// boot drive's root.
void RecordCopies(platform::Services& services, const TConfigEntry& entry, PairCopied copied) {
  if (!copied.autoexec && !copied.configSys) return;
  RecordRead<TConfigState> read =
      ReadRecordTellingProblems<TConfigState>(services, kStateRecordFile);
  if (!read.record) return;
  const BootFiles own = ConfigFilesOf(entry);
  if (copied.autoexec) read.record->SetAutoexecCopy(own.autoexec);
  if (copied.configSys) read.record->SetConfigCopy(own.configSys);
  if (copied.Both()) read.record->SetCopiedDescription(entry.Description());
  const DosError written = WriteRecordFile(services.files, kStateRecordFile, *read.record);
  if (written != DosError::None) {
    ReportFileError(services, "Cannot Write", kStateRecordFile, written);
  }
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

  const PairCopied first = CopyPair(services, own, root);
  bool allCopied = first.Both();
  if (allCopied && !setup.BootDrive2().empty()) {
    setup.SetBootDrive2(BootDrivePrefix(setup.BootDrive2()));
    allCopied = CopyPair(services, own, RootFilesAt(setup.BootDrive2())).Both();
  }
  RecordCopies(services, entry, first);

  if (rootProtected) ProtectAfterWrite(services.files, root, lifted);
  return allCopied;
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
