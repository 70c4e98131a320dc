/*
 * Shows the two descriptions held in a configuration state record and moves that record between
 * disk and memory. Viewing reads into a local pointer that lives until the modal dialog closes.
 * The load and save functions instead work on a pointer owned by the caller: a successful load
 * fills it and a save empties it, so each save needs a load before it.
 */
#include "shell/boot_drive_dialog.h"

#include <string>

#include "shell/data_files.h"
#include "shell/record_access.h"
#include "shell/user_messages.h"
#include "tv/button.h"
#include "tv/dialog.h"
#include "tv/program.h"
#include "tv/static_text.h"

namespace qvl {

namespace {

// A centred line of its own: the caption, the description and a blank.
std::string DescriptionLine(std::string_view caption, std::string_view description) {
  return std::string(1, tv::kCentreCode) + std::string(caption) + std::string(description) + " " +
         std::string(1, tv::kLineBreak);
}

}  // namespace

uint16_t ShowBootDriveConfiguration(const TConfigState& state) {
  tv::TProgram* app = tv::TProgram::application;
  if (app == nullptr) return tv::cmCancel;
  auto* dialog = new tv::TDialog(tv::TRect(10, 6, 70, 14), "Current Boot Drive Configuration");
  dialog->helpCtx = hcBootDriveConfiguration;
  dialog->Insert(new tv::TStaticText(tv::TRect(1, 2, 59, 3),
                                     DescriptionLine("Active: ", state.ActiveDescription())));
  dialog->Insert(new tv::TStaticText(tv::TRect(1, 3, 59, 4),
                                     DescriptionLine("Copied: ", state.CopiedDescription())));
  dialog->Insert(new tv::TButton(tv::TRect(25, 5, 35, 7), "~O~k", tv::cmOK, tv::bfDefault));
  dialog->SelectNext(false);
  return app->ExecuteDialog(dialog);
}

void ViewActiveConfiguration(platform::Services& services) {
  std::unique_ptr<TConfigState> state =
      ReadRecordOrDefault<TConfigState>(services, kStateFileName, DefaultConfigState);
  ShowBootDriveConfiguration(*state);
}

bool LoadStateForDialog(platform::Services& services, std::unique_ptr<TConfigState>& state) {
  // Dropping any earlier record first means that a false return for a missing file leaves `state`
  // null, not holding old data.
  state.reset();
  if (!services.files.FileExists(kStateFileName)) {
    ShowErrorBox(services.console, CentredLines({"QvlRecFile Does Not Exist."}));
    return false;
  }
  RecordRead<TConfigState> read = ReadRecordReporting<TConfigState>(services, kStateFileName);
  state = std::move(read.record);
  return state != nullptr;
}

bool SaveStateFromDialog(platform::Services& services, std::unique_ptr<TConfigState>& state) {
  if (state == nullptr) return false;
  const platform::DosError written = WriteRecordFile(services.files, kStateFileName, *state);
  // The record goes before the result is tested, so a failed write also leaves `state` null, and a
  // second call returns false at once without another message.
  state.reset();
  if (written == platform::DosError::None) return true;
  ReportWriteFailure(services.console, kStateFileName, written);
  return false;
}

}  // namespace qvl
