/*
 * Builds the dialog that shows the active and the copied description, and moves the state record
 * between QVLMGR.CFG and its callers. ViewActiveConfiguration can always show something, because a
 * default takes the place of a record it cannot read. LoadStateForDialog hands back null instead,
 * so its caller stops before SaveStateFromDialog could write a made-up record over the file.
 */
#include "config/boot_drive_dialog.h"

#include <string>

#include "config/activation_records.h"
#include "config/user_messages.h"
#include "tv/app/program.h"
#include "tv/controls/button.h"
#include "tv/controls/static_text.h"
#include "tv/dialogs/dialog.h"

namespace qvl {

namespace {

// A centred line of its own: the caption, the description and a blank.
std::string DescriptionLine(std::string_view caption, std::string_view description) {
  // The centre code has to stand first in the line to take effect. With a 45-character description
  // the line shows 8 + 45 + 1 = 54 columns, which fits the 58 of the static text.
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
  RecordRead<TConfigState> read =
      ReadRecordTellingProblems<TConfigState>(services, kStateRecordFile);
  ShowBootDriveConfiguration(read.record ? *read.record : DefaultConfigState());
}

std::unique_ptr<TConfigState> LoadStateForDialog(platform::Services& services) {
  // Tested before reading, because the read reports only damaged or unreadable files and leaves a
  // missing one to its caller.
  if (!services.files.FileExists(kStateRecordFile)) {
    ShowError(services, CentredText({"QvlRecFile Does Not Exist."}));
    return nullptr;
  }
  // Null here means that the read failed and the user has been told.
  return std::move(ReadRecordTellingProblems<TConfigState>(services, kStateRecordFile).record);
}

bool SaveStateFromDialog(platform::Services& services, const TConfigState& state) {
  const platform::DosError written = WriteRecordFile(services.files, kStateRecordFile, state);
  if (written == platform::DosError::None) return true;
  ReportFileError(services, "Cannot Write", kStateRecordFile, written);
  return false;
}

}  // namespace qvl
