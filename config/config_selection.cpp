/*
 * Runs one session on the configuration list: reads it, lets the dialog work on it, hands the
 * chosen files to the editors and writes the list back. The outcome of the reading decides once
 * whether writing is allowed, and both the save function given to the dialog and the closing save
 * obey that decision. The chosen names arrive in EditFileName1 and EditFileName2, which are reset
 * before the dialog so that names from an earlier run cannot be opened again.
 */
#include "config/config_selection.h"

#include <memory>

#include "config/config_list_dialog.h"
#include "config/edit_file_names.h"
#include "config/password_hash.h"
#include "config/user_messages.h"
#include "core/record_file.h"
#include "tv/app/program.h"

namespace qvl {

namespace {

// Whether writing the list would destroy nothing the user has not got elsewhere: a file
// that could not be read, or a damaged one that could not be set aside, is still in place.
bool MayBeOverwritten(const RecordFileOutcome& outcome) {
  switch (outcome.status) {
    case RecordStatus::Loaded:
    case RecordStatus::Missing:
      return true;
    case RecordStatus::Damaged:
      return !outcome.sideName.empty();
    case RecordStatus::Unreadable:
      return false;
  }
  return false;
}

}  // namespace

bool SaveConfigList(platform::Services& services, TConfigList& list) {
  HashClearPasswords(list);
  const platform::DosError written = WriteRecordFile(services.files, kConfigListFile, list);
  if (written == platform::DosError::None) return true;
  ReportFileError(services, "Cannot Write", kConfigListFile, written);
  return false;
}

ConfigListRead ReadConfigListTellingProblems(platform::Services& services) {
  ConfigListRead read = ReadConfigListFile(services.files, kConfigListFile);
  ReportRecordFileProblem(services, read.outcome);
  if (read.outcome.status == RecordStatus::Damaged && MayBeOverwritten(read.outcome)) {
    SaveConfigList(services, *read.list);
  }
  return read;
}

void RunConfigSelection(platform::Services& services, const OpenEditorsFunction& openEditors) {
  ConfigListRead read = ReadConfigListTellingProblems(services);
  const bool writable = MayBeOverwritten(read.outcome);
  // A read that gave no list still runs the dialog, on an empty one; `writable` keeps that empty
  // list from replacing a file that could not be read.
  std::unique_ptr<TConfigList> list =
      read.list ? std::move(read.list) : std::make_unique<TConfigList>();
  const SaveListFunction saveList = [&services, writable](TConfigList& changed) {
    if (writable) return SaveConfigList(services, changed);
    ShowError(services,
              CentredText({"QVLMGR.DAT Is Kept As It Is,", "So The List Cannot Be Saved."}));
    return false;
  };

  EditFileName1 = kNoFileChosen;
  EditFileName2.clear();
  uint16_t result = tv::cmCancel;
  if (tv::TProgram* app = tv::TProgram::application) {
    result = app->ExecuteDialog(new TConfigListDialog(services, *list, saveList));
  }
  const bool restarting = services.machine.RequestedRestart().has_value();
  if (result == cmConfigEdit && !restarting && openEditors) {
    openEditors(EditFileName1, EditFileName2);
  }
  // Done however the dialog ended, Cancel included, because its commands work directly on this
  // list.
  if (writable) SaveConfigList(services, *list);
}

}  // namespace qvl
