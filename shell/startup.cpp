/*
 * Prepares the run in steps that the application calls in turn. The central one finishes an
 * interrupted change, loads the state and setup records into the application, repairs the root
 * files from them, and leaves both record holders empty. The others register stream types, disable
 * commands and report earlier examination errors. Failures are told to the user and the start goes
 * on, except that a failed registration is returned to the caller.
 */
#include "shell/startup.h"

#include <optional>
#include <string>

#include "config/activation_records.h"
#include "config/root_files.h"
#include "config/user_messages.h"
#include "core/file_helpers.h"
#include "core/records.h"
#include "platform/environment.h"
#include "shell/commands.h"
#include "shell/qvl_app.h"
#include "shell/root_attribute.h"
#include "shell/root_restore.h"
#include "shell/startup_recovery.h"
#include "sysinfo/processor_type.h"
#include "sysinfo/report_files.h"
#include "tv/help/help_types.h"
#include "tv/objects/editor_types.h"
#include "tv/objects/framework_types.h"
#include "tv/views/view.h"

namespace qvl {

namespace {

// Tells the user how to map the drive the root files are looked for on, or, when its
// variable is set, that the value is no directory (the drive map leaves such a value out).
void WarnUnmappedBootDrive(platform::Services& services, std::string_view bootDrive) {
  // The caller comes here after BootDriveMapped said no, which happens just for a prefix with a
  // letter, so the letter is not 0.
  const char letter = DriveLetterOf(bootDrive);
  const std::string drive = std::string(1, letter) + ":";
  const std::string variable = platform::DriveVariableName(letter);
  const std::optional<std::string> value = services.environment.Get(variable);
  // A variable set to an empty string is treated like one that is not set, and the user is told to
  // set it.
  if (value && !value->empty()) {
    ShowError(services, CentredText({"Drive " + drive + " Is Not Mapped.", variable + " Is Set To",
                                     *value, "Which Is Not A Directory."}));
    return;
  }
  ShowError(services,
            CentredText({"Drive " + drive + " Is Not Mapped.", "Set " + variable + " To The Host",
                         "Directory Of Drive " + drive + "."}));
}

}  // namespace

bool RegisterStreamTypes() {
  // Each result is kept in its own variable so that all five registrations run; chained directly
  // with && a failure would skip those after it.
  const bool framework = tv::RegisterFrameworkTypes();
  const bool editor = tv::RegisterEditorTypes();
  const bool help = tv::RegisterHelpTypes();
  const bool records = RegisterRecordTypes();
  const bool list = RegisterConfigList();
  return framework && editor && help && records && list;
}

void BringStateAndRootFilesUpToDate(TQvlApp& app) {
  platform::Services& services = app.services();
  platform::FileSystem& files = services.files;

  // A change the last run could not finish comes first: the state record may be part of it.
  CompleteInterruptedChange(services);
  RecordRead<TConfigState> state =
      ReadRecordTellingProblems<TConfigState>(services, kStateRecordFile);
  // A file that is there but could not be read is not overwritten with the default.
  const bool stateWritable = state.outcome.status != RecordStatus::Unreadable;
  // No record came back, so the default stands in for this run. If the file was unreadable the
  // default is used in memory but never written.
  app.StateRec =
      state.record ? std::move(state.record) : std::make_unique<TConfigState>(DefaultConfigState());
  // The copied description wins: with "A" active and "B" copied, both are "B" from here on, and
  // the difference reaches the disk in the write at the end.
  if (app.StateRec->ActiveDescription() != app.StateRec->CopiedDescription()) {
    app.StateRec->SetActiveDescription(app.StateRec->CopiedDescription());
  }

  app.SetupRec = ReadRecordOrDefault<TSetupRecord>(services, kSetupRecordFile, DefaultSetupRecord);

  if (BootDriveMapped(files, app.SetupRec->BootDrive1())) {
    const BootFiles root = RootFilesAt(app.SetupRec->BootDrive1());
    const bool protect = app.SetupRec->RootAttribute() == kRootProtected;
    // Protection is lifted for both files before the restores and set again after them. With the
    // writable setting no attributes are changed here.
    if (protect) UnprotectBoth(files, root);
    RestoreRootFileWhenMissing(services, app.StateRec->AutoexecCopy(), root.autoexec);
    RestoreRootFileWhenMissing(services, app.StateRec->ConfigCopy(), root.configSys);
    if (protect) ProtectBoth(files, root);
  } else {
    WarnUnmappedBootDrive(services, app.SetupRec->BootDrive1());
  }
  // This gives the setup record away and leaves app.SetupRec null, so it has to follow the last
  // use of the record above.
  app.RemoveStaleTemporariesSoon(std::move(app.SetupRec));

  // Written back only when its bytes change: most starts leave the record as it was.
  if (stateWritable) {
    const platform::DosError written =
        WriteChangedRecordFile(files, kStateRecordFile, *app.StateRec);
    if (written != platform::DosError::None) {
      ReportWriteFailure(services, kStateRecordFile, written);
    }
  }
  app.StateRec.reset();
}

void DisableEditingCommands() {
  tv::TView::DisableCommands({tv::cmCut, tv::cmCopy, tv::cmPaste, tv::cmUndo, tv::cmClear,
                              tv::cmSave, tv::cmSaveAs, tv::cmFind, tv::cmReplace,
                              tv::cmSearchAgain});
}

// The two errors are independent: both messages can appear, and None is silent.
void ReportExaminationFailures(platform::Services& services, const ExaminationErrors& errors) {
  if (errors.cmos != platform::DosError::None) {
    ReportWriteFailure(services, kCmosFileName, errors.cmos);
  }
  if (errors.sysInfo != platform::DosError::None) {
    ReportWriteFailure(services, kSysInfoFileName, errors.sysInfo);
  }
}

void DisableCmosWithoutCmos(platform::Services& services) {
  // Without the file the processor is unknown and the command stays enabled.
  if (!FileExists(services.files, kSysInfoFileName)) return;
  RecordRead<TSysInfoRecord> info =
      ReadRecordTellingProblems<TSysInfoRecord>(services, kSysInfoFileName);
  // A record that could not be read also leaves the command enabled.
  if (info.record && ProcessorLacksCmos(info.record->Processor())) {
    tv::TView::DisableCommand(cmCmosValues);
  }
}

void DisableCmosWithoutCmos(platform::Services& services, const ExaminationErrors& examined) {
  // The examination's result did not reach the disk, so whatever SYSINFO.DAT still holds decides
  // instead of writtenProcessor.
  if (examined.sysInfo != platform::DosError::None) {
    DisableCmosWithoutCmos(services);
    return;
  }
  if (ProcessorLacksCmos(examined.writtenProcessor)) tv::TView::DisableCommand(cmCmosValues);
}

}  // namespace qvl
