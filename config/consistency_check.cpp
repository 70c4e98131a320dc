/*
 * Compares the root boot files with the copies named in the state record and acts on a difference.
 * CanLoad only answers whether loading an entry would change anything, while CheckRootFiles asks
 * the user and carries out the answer before the root files are overwritten. Both lift the
 * protection of the root files before comparing and put it back before returning. In the helpers
 * below CheckRootFiles, a result of true means that loading may go on.
 */
#include "config/consistency_check.h"

#include <memory>
#include <optional>

#include "config/activation.h"
#include "config/activation_records.h"
#include "config/configuration_error_dialog.h"
#include "config/describe_config.h"
#include "config/root_files.h"
#include "config/user_messages.h"
#include "core/config_state.h"
#include "core/file_helpers.h"
#include "tv/app/program.h"
#include "tv/editor/file_editor_notices.h"
#include "tv/views/commands.h"
#include "tv/views/desktop.h"

namespace qvl {

namespace {

using platform::DosError;

constexpr uint16_t kNewEntryDestination = TConfigEntry::kBootDrive1;

// True stands for "same as the copy", so the files agree only when both members are true.
struct RootMatch {
  bool autoexec = false;
  bool configSys = false;
};

RootMatch CompareWithCopies(platform::FileSystem& files, const BootFiles& root,
                            const TConfigState& state) {
  return RootMatch{FilesMatch(files, root.autoexec, state.AutoexecCopy()),
                   FilesMatch(files, root.configSys, state.ConfigCopy())};
}

// Call it only when at least one file differs. Under that condition a matching AUTOEXEC.BAT leaves
// CONFIG.SYS as the one that changed; two matching files would wrongly be reported as ConfigSys.
RootMismatch MismatchOf(RootMatch match) {
  if (match.autoexec) return RootMismatch::ConfigSys;
  if (match.configSys) return RootMismatch::Autoexec;
  return RootMismatch::Both;
}

// One copy rewritten from its root file; a read-only copy is made writable for the write and
// read-only again afterwards.
bool RewriteCopy(platform::Services& services, std::string_view rootFile, std::string_view copy,
                 std::string_view header) {
  const bool wasProtected = (GetAttribute(services.files, copy) & platform::kAttrReadOnly) != 0;
  if (wasProtected) SetAttribute(services.files, copy, platform::kAttrArchive);
  const DosError error = CopyWithHeader(services.files, rootFile, copy, header);
  // Done before the error is looked at, so a copy that was read-only is set read-only again after
  // a failed write too.
  if (wasProtected) SetAttribute(services.files, copy, platform::kAttrReadOnly);
  if (error == DosError::None) {
    // An editor window on the copy must not save its old text over the new one unseen.
    tv::NoticeFileRewritten(tv::TProgram::deskTop, copy);
    return true;
  }
  ReportCopyError(services, rootFile, copy, error);
  return false;
}

// The second copy is tried only after the first succeeded; when the second fails, the first keeps
// its new text. The header lines carry the description held in the state record, as these files
// belong to the configuration copied last.
bool ReplaceActiveFiles(platform::Services& services, const BootFiles& root,
                        const TConfigState& state) {
  const std::string& description = state.CopiedDescription();
  return RewriteCopy(services, root.autoexec, state.AutoexecCopy(),
                     AutoexecHeaderLine(description)) &&
         RewriteCopy(services, root.configSys, state.ConfigCopy(),
                     ConfigSysHeaderLine(description));
}

// False when the new configuration was described but could not be kept.
bool AddNewConfiguration(platform::Services& services, const BootFiles& root, TConfigList& list) {
  auto entry = std::make_unique<TConfigEntry>("", "", 0, kNewEntryDestination, "", "", "");
  // Giving up the description dialog is not a failure: nothing was added, and loading goes on.
  if (DescribeConfig(services, *entry, "Adding New Configuration", list) != tv::cmOK) return true;
  // Taken before the move, which leaves `entry` empty; the pointer is needed to make the files and
  // to take the entry out again.
  TConfigEntry* added = entry.get();
  if (!list.Insert(std::move(entry))) {
    ShowError(services, CentredText({"The List Of Configurations Is Full."}));
    return false;
  }
  if (CreateConfigFiles(services, *added, root.autoexec, root.configSys)) return true;
  list.Free(added);
  return false;
}

// Continuing needs no work, so it leaves the switch and returns true like a successful action.
bool CarryOut(platform::Services& services, RootFilesChoice choice, const BootFiles& root,
              const TConfigState& state, TConfigList& list) {
  switch (choice) {
    case RootFilesChoice::ReplaceActiveFiles:
      return ReplaceActiveFiles(services, root, state);
    case RootFilesChoice::AddNewConfiguration:
      return AddNewConfiguration(services, root, list);
    case RootFilesChoice::ContinueOperation:
      break;
  }
  return true;
}

}  // namespace

bool CanLoad(platform::Services& services, const TConfigEntry& entry) {
  RecordRead<TConfigState> state =
      ReadRecordTellingProblems<TConfigState>(services, kStateRecordFile);
  // Without a state record no configuration is known to be in the root, so none can be "already in
  // place".
  if (!state.record) return true;
  RecordRead<TSetupRecord> setupRead =
      ReadRecordTellingProblems<TSetupRecord>(services, kSetupRecordFile);
  const TSetupRecord setup = setupRead.record ? *setupRead.record : DefaultSetupRecord();
  // The description identifies the configuration: another one than the copied one may be loaded
  // without looking at its files.
  if (state.record->CopiedDescription() != entry.Description()) return true;

  const BootFiles root = RootFilesAt(setup.BootDrive1());
  const BootFiles own = ConfigFilesOf(entry);
  const bool rootProtected = setup.RootAttribute() == kRootFilesProtected;
  const bool entryProtected = entry.Attribute() == kConfigFilesProtected;
  // Whether to lift protection follows from the stored settings, not from the attributes the files
  // have at the moment. The same two flags decide below what is protected again, so the calls stay
  // paired.
  if (rootProtected) UnprotectBoth(services.files, root);
  if (entryProtected) UnprotectBoth(services.files, own);
  const RootMatch match = CompareWithCopies(services.files, root, *state.record);
  if (rootProtected) ProtectBoth(services.files, root);
  if (entryProtected) ProtectBoth(services.files, own);
  // One changed file is enough to allow loading: a matching AUTOEXEC.BAT with a different
  // CONFIG.SYS gives true.
  return !(match.autoexec && match.configSys);
}

bool CheckRootFiles(platform::Services& services, TSetupRecord& setup, TConfigList& list) {
  RecordRead<TConfigState> state =
      ReadRecordTellingProblems<TConfigState>(services, kStateRecordFile);
  if (!state.record) return true;
  const BootFiles root = RootFilesAt(setup.BootDrive1());
  // Inside "~L~oad" the root files are writable already and stay so for the activation that
  // follows; only what the check unprotected itself is protected again here.
  const bool rootProtected = setup.RootAttribute() == kRootFilesProtected;
  LiftedProtection lifted;
  if (rootProtected) lifted = UnprotectForWrite(services.files, root);

  bool goOn = true;
  const RootMatch match = CompareWithCopies(services.files, root, *state.record);
  if (!(match.autoexec && match.configSys)) {
    services.console.Bell();
    const std::optional<RootFilesChoice> choice =
        AskAboutChangedRootFiles(MismatchOf(match), kLoadingOperationText);
    // A cancelled dialog gives no value, so nothing is carried out and loading stops. The action
    // runs while the root files are still unprotected, as it copies from them.
    goOn = choice.has_value() && CarryOut(services, *choice, root, *state.record, list);
  }

  if (rootProtected) ProtectAfterWrite(services.files, root, lifted);
  return goOn;
}

}  // namespace qvl
