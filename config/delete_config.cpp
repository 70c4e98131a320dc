/*
 * Deletes one configuration in fixed steps: refuse the active one, ask for the password, ask for
 * confirmation, remove the entry, save the list and only then delete the files. A refusal at one
 * step skips the later ones, but a state that was loaded is still passed to SaveStateFromDialog at
 * the end. The user's wish to delete the files comes back from the check box through
 * ExecuteDialog's data buffer.
 */
#include "config/delete_config.h"

#include <array>
#include <memory>
#include <string>

#include "config/activation.h"
#include "config/boot_drive_dialog.h"
#include "config/config_selection.h"
#include "config/password.h"
#include "config/root_files.h"
#include "config/user_messages.h"
#include "core/file_helpers.h"
#include "tv/app/program.h"
#include "tv/controls/button.h"
#include "tv/controls/check_boxes.h"
#include "tv/controls/static_text.h"
#include "tv/dialogs/dialog.h"
#include "tv/editor/file_editor_notices.h"
#include "tv/views/desktop.h"

namespace qvl {

namespace {

using tv::TRect;

// The check box's word, low byte first: bit 0 is "Delete ...".
constexpr uint8_t kDeleteFilesTicked = 1;

// Only builds the dialog; ConfirmDeletion runs it and supplies the check box value. The check box
// is selected last so that the focus starts there and not on the button inserted last.
tv::TDialog* BuildConfirmationDialog(const TConfigEntry& entry) {
  auto* dialog = new tv::TDialog(TRect(12, 6, 67, 17), "Confirmation");
  dialog->helpCtx = hcDeleteConfirmation;
  dialog->Insert(new tv::TStaticText(TRect(1, 2, 54, 3),
                                     "\x03"
                                     "Configuration To Be Deleted"));
  dialog->Insert(new tv::TStaticText(
      TRect(1, 4, 54, 5), std::string(1, tv::kCentreCode) + " " + entry.Description() + " "));
  const BootFiles own = ConfigFilesOf(entry);
  auto* deleteFiles =
      new tv::TCheckBoxes(TRect(9, 6, 45, 7), {"Delete " + own.autoexec + " & " + own.configSys});
  dialog->Insert(deleteFiles);
  dialog->Insert(new tv::TButton(TRect(16, 8, 26, 10), "~Y~es", tv::cmYes, tv::bfDefault));
  dialog->Insert(new tv::TButton(TRect(28, 8, 38, 10), "~N~o", tv::cmNo, tv::bfNormal));
  dialog->Insert(new tv::TButton(TRect(40, 8, 50, 10), "Cancel", tv::cmCancel, tv::bfNormal));
  deleteFiles->Select();
  return dialog;
}

void DeleteFileReporting(platform::Services& services, const std::string& name) {
  // A file that is already gone counts as deleted and brings no message.
  if (!FileExists(services.files, name)) return;
  const platform::DosError error = services.files.Delete(name);
  if (error != platform::DosError::None) {
    ReportFileError(services, "Cannot Delete", name, error);
    return;
  }
  // Unmodified editor windows on the file close; modified ones are told.
  tv::NoticeFileDeleted(tv::TProgram::deskTop, name);
}

void DeleteFiles(platform::Services& services, const TConfigEntry& entry) {
  const BootFiles own = ConfigFilesOf(entry);
  // DOS refuses to delete a read-only file, so protection has to go first.
  if (entry.Attribute() == kConfigFilesProtected) UnprotectBoth(services.files, own);
  // The two files are handled independently: a failure on the first is reported and the second is
  // still tried.
  DeleteFileReporting(services, own.autoexec);
  DeleteFileReporting(services, own.configSys);
}

}  // namespace

uint16_t ConfirmDeletion(const TConfigEntry& entry, bool& deleteFiles) {
  tv::TProgram* app = tv::TProgram::application;
  if (app == nullptr) return tv::cmCancel;
  std::array<uint8_t, 2> checkBox{kDeleteFilesTicked, 0};
  const uint16_t result = app->ExecuteDialog(BuildConfirmationDialog(entry), checkBox);
  // The buffer starts as 1, 0 and comes back as 0, 0 when the user clears the box, which gives
  // false. After No or Cancel the caller's variable keeps its old value.
  if (result == tv::cmYes) deleteFiles = (checkBox[0] & kDeleteFilesTicked) != 0;
  return result;
}

void DeleteConfig(platform::Services& services, TConfigList& list, int index,
                  const SaveListFunction& saveList) {
  const TConfigEntry* entry = list.EntryAt(index);
  if (entry == nullptr) return;
  std::unique_ptr<TConfigState> state = LoadStateForDialog(services);
  if (state == nullptr) return;
  // Descriptions are compared because the state record names the copied configuration that way;
  // this is one reason why they have to be unique.
  if (entry->Description() == state->CopiedDescription()) {
    ShowError(services, CentredText({"The Active Configuration", "Cannot Be Deleted."}));
  } else if (AskPassword(services, *entry)) {
    bool deleteFiles = false;
    if (ConfirmDeletion(*entry, deleteFiles) == tv::cmYes) {
      // The list is written without the entry before its files go, so that it never names a
      // configuration whose files are gone, even if the program stops in between.
      const TConfigEntry removed = *entry;
      // Ends the life of the object `entry` points to, so from here on only the copy `removed` may
      // be used.
      list.AtFree(index);
      // The list is saved whether or not the box was ticked, and a failed save keeps the files.
      if (saveList(list) && deleteFiles) DeleteFiles(services, removed);
    }
  }
  SaveStateFromDialog(services, *state);
}

}  // namespace qvl
