#include "config/rename_config.h"

#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "config/activation.h"
#include "config/activation_records.h"
#include "config/boot_drive_dialog.h"
#include "config/config_selection.h"
#include "config/describe_config.h"
#include "config/journaled_change.h"
#include "config/password_hash.h"
#include "config/root_files.h"
#include "config/user_messages.h"
#include "core/config_state.h"
#include "core/file_helpers.h"
#include "core/record_file.h"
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

// What the edit asks of the files: OldName's files renamed to the entry's FileName, their
// header lines rewritten for its Description.
struct FileChanges {
  BootFiles from;  // the files as they are named now
  BootFiles to;    // as they are named afterwards (the same when the name stays)
  bool rename = false;
  bool rewrite = false;
};

// A header line rewritten into a staged copy of the file, which replaces the file under its
// new name.
platform::Result<std::string> StageHeader(platform::Services& services, JournaledChange& change,
                                          const std::string& from, const std::string& to,
                                          const std::string& header) {
  platform::Result<std::string> staged = change.Stage(to, [&](const std::string& name) {
    return CopyWithHeader(services.files, from, name, header);
  });
  if (!staged) ReportFileError(services, "Cannot Rewrite", from, staged.error());
  return staged;
}

// The root files of both boot drives, where activation puts them.
std::vector<BootFiles> RootsOf(const TSetupRecord& setup) {
  std::vector<BootFiles> roots{RootFilesAt(BootDrivePrefix(setup.BootDrive1()))};
  if (!setup.BootDrive2().empty())
    roots.push_back(RootFilesAt(BootDrivePrefix(setup.BootDrive2())));
  return roots;
}

// Copies of the rewritten files for the root files, where activation puts them. `staged`
// holds the rewritten files' contents until they take their places as `own`.
bool StageRootCopies(platform::Services& services, JournaledChange& change,
                     const TSetupRecord& setup, const BootFiles& staged, const BootFiles& own) {
  for (const BootFiles& root : RootsOf(setup)) {
    for (const auto& [source, name, target] :
         {std::tuple{staged.autoexec, own.autoexec, root.autoexec},
          std::tuple{staged.configSys, own.configSys, root.configSys}}) {
      platform::Result<std::string> copy = change.Stage(
          target,
          [&](const std::string& temporary) { return CopyFile(services.files, source, temporary); },
          name);
      if (!copy) {
        ReportFileError(services, "Cannot Copy " + name + " To", target, copy.error());
        return false;
      }
    }
  }
  return true;
}

// A record file staged with its new contents; the user is told when that fails.
bool StageRecord(platform::Services& services, JournaledChange& change, std::string_view name,
                 const tv::TStreamable& record) {
  platform::Result<std::string> staged = change.Stage(name, [&](const std::string& temporary) {
    return WriteRecordFile(services.files, temporary, record);
  });
  if (!staged) ReportFileError(services, "Cannot Write", name, staged.error());
  return staged.ok();
}

// Editor windows on the changed files follow them, so that a save brings back neither an
// old name nor old lines.
void NoticeChangedFiles(const FileChanges& changes, const std::optional<TSetupRecord>& rootSetup) {
  if (changes.rename) {
    tv::NoticeFileRenamed(tv::TProgram::deskTop, changes.from.autoexec, changes.to.autoexec);
    tv::NoticeFileRenamed(tv::TProgram::deskTop, changes.from.configSys, changes.to.configSys);
  }
  if (!changes.rewrite) return;
  std::vector<BootFiles> rewritten{changes.to};
  if (rootSetup) {
    for (const BootFiles& root : RootsOf(*rootSetup)) rewritten.push_back(root);
  }
  for (const BootFiles& pair : rewritten) {
    tv::NoticeFileRewritten(tv::TProgram::deskTop, pair.autoexec);
    tv::NoticeFileRewritten(tv::TProgram::deskTop, pair.configSys);
  }
}

// The renames, the rewritten files, the root files when the entry is the configuration in the
// root, the state record and the list, staged and then carried out as one change: after a
// stop the next start finishes it, and a failure before it was written down leaves every
// file as it was. False then, after telling the user.
bool ChangeFiles(platform::Services& services, const TConfigEntry& entry,
                 std::string_view oldDescription, const FileChanges& changes, TConfigState& state,
                 TConfigList& list) {
  JournaledChange change(services.files, ChangePurpose::Change, entry.Description());
  if (changes.rename) {
    change.Rename(changes.from.autoexec, changes.to.autoexec);
    change.Rename(changes.from.configSys, changes.to.configSys);
    if (FilePartOf(state.AutoexecCopy()) == changes.from.autoexec) {
      state.SetAutoexecCopy(changes.to.autoexec);
    }
    if (FilePartOf(state.ConfigCopy()) == changes.from.configSys) {
      state.SetConfigCopy(changes.to.configSys);
    }
  }

  std::optional<TSetupRecord> rootSetup;
  if (changes.rewrite) {
    platform::Result<std::string> autoexec =
        StageHeader(services, change, changes.from.autoexec, changes.to.autoexec,
                    AutoexecHeaderLine(entry.Description()));
    if (!autoexec) return false;
    platform::Result<std::string> configSys =
        StageHeader(services, change, changes.from.configSys, changes.to.configSys,
                    ConfigSysHeaderLine(entry.Description()));
    if (!configSys) return false;
    if (oldDescription == state.CopiedDescription()) {
      RecordRead<TSetupRecord> read =
          ReadRecordTellingProblems<TSetupRecord>(services, kSetupRecordFile);
      rootSetup = read.record ? *read.record : DefaultSetupRecord();
    }
    if (rootSetup) {
      const BootFiles root = RootFilesAt(BootDrivePrefix(rootSetup->BootDrive1()));
      const bool rootProtected = rootSetup->RootAttribute() == kRootFilesProtected;
      if (rootProtected) UnprotectBoth(services.files, root);
      if (!StageRootCopies(services, change, *rootSetup, {*autoexec, *configSys}, changes.to)) {
        if (rootProtected) ProtectBoth(services.files, root);
        return false;
      }
      // The configuration in the root is known by its Description.
      state.SetCopiedDescription(entry.Description());
    }
  }

  HashClearPasswords(list);
  bool carriedOut = StageRecord(services, change, kStateRecordFile, state) &&
                    StageRecord(services, change, kConfigListFile, list);
  if (carriedOut) {
    const platform::DosError error = change.Commit();
    if (error != DosError::None) {
      ReportFileError(services, "Cannot Write", change.failedFile(), error);
    }
    carriedOut = change.written();
  }
  if (carriedOut) NoticeChangedFiles(changes, rootSetup);
  if (rootSetup && rootSetup->RootAttribute() == kRootFilesProtected) {
    ProtectBoth(services.files, RootFilesAt(BootDrivePrefix(rootSetup->BootDrive1())));
  }
  return carriedOut;
}

void EditAndCarryOut(platform::Services& services, TConfigEntry& entry, TConfigList& list) {
  const TConfigEntry before = entry;
  if (DescribeConfig(services, entry, kEditingTitle, list) == tv::cmCancel) return;
  FileChanges changes{ConfigFilesOf(before), ConfigFilesOf(entry),
                      entry.FileName() != before.FileName(),
                      entry.Description() != before.Description()};
  if (!changes.rename && !changes.rewrite) return;

  std::unique_ptr<TConfigState> state = LoadStateForDialog(services);
  if (state == nullptr) {
    // Without the record nothing can follow the change, so there is none.
    entry = before;
    return;
  }
  const bool sameFiles = platform::SameDosName(before.FileName(), entry.FileName());
  if (changes.rename &&
      !FilesCanBeRenamed(services, changes.from, changes.to, before.FileName(), sameFiles)) {
    entry.SetFileName(before.FileName());
    changes.to = changes.from;
    changes.rename = false;
  }
  if (!changes.rename && !changes.rewrite) return;
  if (!ChangeFiles(services, entry, before.Description(), changes, *state, list)) {
    entry.SetFileName(before.FileName());
    entry.SetDescription(before.Description());
  }
}

}  // namespace

std::string_view FilePartOf(std::string_view path) {
  const size_t separator = path.find_last_of("\\/:");
  return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

void RenameConfig(platform::Services& services, TConfigEntry& entry, TConfigList& list) {
  UnprotectReadOnlyFiles(services.files, entry);
  EditAndCarryOut(services, entry, list);
  ApplyAttribute(services.files, entry);
}

}  // namespace qvl
