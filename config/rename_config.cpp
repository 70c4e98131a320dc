#include "config/rename_config.h"

#include <memory>

#include "config/activation.h"
#include "config/activation_records.h"
#include "config/boot_drive_dialog.h"
#include "config/describe_config.h"
#include "config/root_files.h"
#include "config/user_messages.h"
#include "core/config_state.h"
#include "core/file_helpers.h"
#include "core/setup_record.h"
#include "platform/dos_path.h"
#include "tv/app/program.h"
#include "tv/editor/file_editor_notices.h"
#include "tv/views/commands.h"
#include "tv/views/desktop.h"

namespace qvl {

namespace {

using platform::DosError;

// Each of the entry's files that is read-only becomes writable for the renaming.
void UnprotectReadOnlyFiles(platform::FileSystem& files, const TConfigEntry& entry) {
  if (entry.Attribute() != kConfigFilesProtected) return;
  const BootFiles own = ConfigFilesOf(entry);
  for (const std::string& name : {own.autoexec, own.configSys}) {
    if (GetAttribute(files, name) == platform::kAttrReadOnly) {
      SetAttribute(files, name, platform::kAttrArchive);
    }
  }
}

void ApplyAttribute(platform::FileSystem& files, const TConfigEntry& entry) {
  SetBothWhereNot(files, ConfigFilesOf(entry),
                  entry.Attribute() == kConfigFilesProtected ? platform::kAttrReadOnly
                                                             : platform::kAttrArchive);
}

void RefuseNewFileName(platform::Services& services, std::string_view reason,
                       std::string_view oldName) {
  ShowError(services, CentredText({reason, "The File Name Stays " + std::string(oldName) + "."}));
}

// Checks that the old files are there and the new names are free; tells the user when not.
bool FilesCanBeRenamed(platform::Services& services, const BootFiles& from, const BootFiles& to,
                       std::string_view oldName, bool sameFiles) {
  for (const std::string& name : {from.autoexec, from.configSys}) {
    if (!FileExists(services.files, name)) {
      RefuseNewFileName(services, name + " Does Not Exist.", oldName);
      return false;
    }
  }
  // A name differing only in letter case names the same files, which DOS renames in place.
  if (sameFiles) return true;
  for (const std::string& name : {to.autoexec, to.configSys}) {
    if (services.files.FileExists(name) || services.files.DirectoryExists(name)) {
      RefuseNewFileName(services, name + " Already Exists.", oldName);
      return false;
    }
  }
  return true;
}

// Renames OldName.A and OldName.C to the entry's FileName and follows the state record's
// copies. False, with the files as they were and after telling the user, when that could
// not be done.
bool RenameFiles(platform::Services& services, const TConfigEntry& entry, std::string_view oldName,
                 TConfigState& state) {
  const BootFiles from{std::string(oldName) + ".A", std::string(oldName) + ".C"};
  const BootFiles to = ConfigFilesOf(entry);
  const bool sameFiles = platform::SameDosName(oldName, entry.FileName());
  if (!FilesCanBeRenamed(services, from, to, oldName, sameFiles)) return false;

  DosError error = services.files.Rename(from.autoexec, to.autoexec);
  if (error != DosError::None) {
    ReportFileError(services, "Cannot Rename " + from.autoexec + " To", to.autoexec, error);
    return false;
  }
  error = services.files.Rename(from.configSys, to.configSys);
  if (error != DosError::None) {
    // The pair keeps one name: the .A goes back.
    services.files.Rename(to.autoexec, from.autoexec);
    ReportFileError(services, "Cannot Rename " + from.configSys + " To", to.configSys, error);
    return false;
  }
  // Editor windows on the pair follow it, so that a save does not bring back the old name.
  tv::NoticeFileRenamed(tv::TProgram::deskTop, from.autoexec, to.autoexec);
  tv::NoticeFileRenamed(tv::TProgram::deskTop, from.configSys, to.configSys);
  if (FilePartOf(state.AutoexecCopy()) == from.autoexec) state.SetAutoexecCopy(to.autoexec);
  if (FilePartOf(state.ConfigCopy()) == from.configSys) state.SetConfigCopy(to.configSys);
  return true;
}

// The file gets the new header line in place of its old one. The copy is built beside the
// file and takes its place only when complete, so a failure leaves the file as it was.
void RewriteHeader(platform::Services& services, const std::string& name,
                   const std::string& header) {
  const DosError error = CopyWithHeader(services.files, name, name, header);
  if (error != DosError::None) {
    ReportFileError(services, "Cannot Rewrite", name, error);
    return;
  }
  tv::NoticeFileRewritten(tv::TProgram::deskTop, name);
}

void CopyReporting(platform::Services& services, const std::string& source,
                   const std::string& target) {
  const DosError error = CopyFile(services.files, source, target);
  if (error != DosError::None) {
    ReportCopyError(services, source, target, error);
    return;
  }
  tv::NoticeFileRewritten(tv::TProgram::deskTop, target);
}

// The configuration's rewritten files replace the root files, where activation puts them.
void CopyToRoot(platform::Services& services, const BootFiles& own) {
  RecordRead<TSetupRecord> read =
      ReadRecordTellingProblems<TSetupRecord>(services, kSetupRecordFile);
  const TSetupRecord setup = read.record ? *read.record : DefaultSetupRecord();
  const bool rootProtected = setup.RootAttribute() == kRootFilesProtected;
  const BootFiles root = RootFilesAt(BootDrivePrefix(setup.BootDrive1()));
  if (rootProtected) UnprotectBoth(services.files, root);
  CopyReporting(services, own.autoexec, root.autoexec);
  CopyReporting(services, own.configSys, root.configSys);
  if (!setup.BootDrive2().empty()) {
    const BootFiles second = RootFilesAt(BootDrivePrefix(setup.BootDrive2()));
    CopyReporting(services, own.autoexec, second.autoexec);
    CopyReporting(services, own.configSys, second.configSys);
  }
  if (rootProtected) ProtectBoth(services.files, root);
}

void RewriteDescription(platform::Services& services, const TConfigEntry& entry,
                        std::string_view oldDescription, TConfigState& state) {
  const BootFiles own = ConfigFilesOf(entry);
  RewriteHeader(services, own.autoexec, AutoexecHeaderLine(entry.Description()));
  RewriteHeader(services, own.configSys, ConfigSysHeaderLine(entry.Description()));
  if (oldDescription != state.CopiedDescription()) return;
  CopyToRoot(services, own);
  // The configuration in the root is known by its Description, so the record follows it
  // even when a root file could not be rewritten (the user was told).
  state.SetCopiedDescription(entry.Description());
}

void EditAndCarryOut(platform::Services& services, TConfigEntry& entry, const TConfigList& list) {
  const TConfigEntry before = entry;
  if (DescribeConfig(services, entry, kEditingTitle, list) == tv::cmCancel) return;
  const bool nameChanged = entry.FileName() != before.FileName();
  const bool descriptionChanged = entry.Description() != before.Description();
  if (!nameChanged && !descriptionChanged) return;

  std::unique_ptr<TConfigState> state = LoadStateForDialog(services);
  if (state == nullptr) {
    // Without the record nothing can follow the change, so there is none.
    entry = before;
    return;
  }
  if (nameChanged && !RenameFiles(services, entry, before.FileName(), *state)) {
    entry.SetFileName(before.FileName());
  }
  if (descriptionChanged) RewriteDescription(services, entry, before.Description(), *state);
  SaveStateFromDialog(services, *state);
}

}  // namespace

std::string_view FilePartOf(std::string_view path) {
  const size_t separator = path.find_last_of("\\/:");
  return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

void RenameConfig(platform::Services& services, TConfigEntry& entry, const TConfigList& list) {
  UnprotectReadOnlyFiles(services.files, entry);
  EditAndCarryOut(services, entry, list);
  ApplyAttribute(services.files, entry);
}

}  // namespace qvl
