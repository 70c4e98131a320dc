/*
 * Asks which files of a configuration to edit and puts the answer in the two shared names.
 * ChooseConfigFilesForEditor first unprotects the files where needed, then calls
 * ChooseFilesToEdit, which sets EditFileName2 itself but returns the first name for its caller to
 * store.
 */
#include "config/edit_files.h"

#include <array>

#include "config/activation.h"
#include "config/edit_file_names.h"
#include "config/root_files.h"
#include "core/file_helpers.h"
#include "tv/app/program.h"
#include "tv/controls/button.h"
#include "tv/controls/label.h"
#include "tv/controls/radio_buttons.h"
#include "tv/dialogs/dialog.h"

namespace qvl {

namespace {

using tv::TRect;

tv::TDialog* BuildEditFilesDialog() {
  auto* dialog = new tv::TDialog(TRect(20, 6, 60, 16), "Edit Configuration Files");
  dialog->helpCtx = hcEditConfigurationFiles;
  auto* choice = new tv::TRadioButtons(TRect(10, 3, 30, 6),
                                       {"~A~utoexec.Bat", "~C~onfig.Sys", "~B~oth Files"});
  dialog->Insert(choice);
  dialog->Insert(new tv::TLabel(TRect(8, 2, 34, 3), "~S~elect File(s) To Edit", choice));
  dialog->Insert(new tv::TButton(TRect(13, 7, 23, 9), "~O~k", tv::cmOK, tv::bfDefault));
  dialog->Insert(new tv::TButton(TRect(25, 7, 35, 9), "Cancel", tv::cmCancel, tv::bfNormal));
  // Selected after all the inserts, so that the dialog starts on the radio buttons.
  choice->Select();
  return dialog;
}

}  // namespace

std::string ChooseFilesToEdit(platform::Services&, const TConfigEntry& entry) {
  // Cleared before any return, so that a second name from an earlier choice does not outlast a
  // cancelled or single-file one.
  EditFileName2.clear();
  tv::TProgram* app = tv::TProgram::application;
  if (app == nullptr) return std::string(kNoFileChosen);
  // The radio buttons' word, low byte first.
  std::array<uint8_t, 2> choice{static_cast<uint8_t>(FilesToEdit::Both), 0};
  if (app->ExecuteDialog(BuildEditFilesDialog(), choice) == tv::cmCancel) {
    return std::string(kNoFileChosen);
  }
  const BootFiles files = ConfigFilesOf(entry);
  // For "~B~oth Files" the bytes are 2 and 0, and 2 | (0 << 8) gives 2, FilesToEdit::Both.
  switch (static_cast<FilesToEdit>(choice[0] | (choice[1] << 8))) {
    case FilesToEdit::Autoexec:
      return files.autoexec;
    case FilesToEdit::ConfigSys:
      return files.configSys;
    case FilesToEdit::Both:
      EditFileName2 = files.configSys;
      return files.autoexec;
  }
  // Reached only with a value outside the three items, which counts as no choice.
  return std::string(kNoFileChosen);
}

bool ChooseConfigFilesForEditor(platform::Services& services, const TConfigEntry& entry) {
  const BootFiles files = ConfigFilesOf(entry);
  if (entry.Attribute() == kConfigFilesProtected &&
      GetAttribute(services.files, files.autoexec) != platform::kAttrArchive) {
    UnprotectBoth(services.files, files);
  }
  EditFileName1 = ChooseFilesToEdit(services, entry);
  return EditFileName1 != kNoFileChosen;
}

}  // namespace qvl
