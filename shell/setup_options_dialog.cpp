/*
 * Moves a setup record through a modal dialog: the controls are built, filled from the record,
 * run, and read back on Ok before the dialog is destroyed. The command around it loads the record
 * from disk into the caller's holder, saves a confirmed one and then applies the root attribute.
 * The holder is empty again when the command returns.
 */
#include "shell/setup_options_dialog.h"

#include <string>

#include "config/activation_records.h"
#include "config/user_messages.h"
#include "shell/root_attribute.h"
#include "tv/app/program.h"
#include "tv/controls/button.h"
#include "tv/controls/input_line.h"
#include "tv/controls/label.h"
#include "tv/controls/radio_buttons.h"
#include "tv/dialogs/dialog.h"

namespace qvl {

namespace {

constexpr int kBootDriveLineLength = 10;

// Pointers into the dialog, which owns the controls once they are inserted; they are dead after
// the dialog is destroyed.
struct SetupControls {
  tv::TInputLine* bootDrive1 = nullptr;
  tv::TInputLine* bootDrive2 = nullptr;
  tv::TInputLine* defaultDir = nullptr;
  tv::TRadioButtons* rebootMode = nullptr;
  tv::TRadioButtons* rootAttribute = nullptr;
};

// Controls are inserted before their labels because a label is given the control it selects.
// Positions inside the dialog are relative to its own corner.
tv::TDialog* BuildDialog(SetupControls& controls) {
  using tv::TRect;
  auto* dialog = new tv::TDialog(TRect(10, 4, 70, 16), "Change Setup Options");
  dialog->helpCtx = hcChangeSetupOptions;

  controls.bootDrive1 = new tv::TInputLine(TRect(21, 2, 28, 3), kBootDriveLineLength);
  dialog->Insert(controls.bootDrive1);
  dialog->Insert(new tv::TLabel(TRect(7, 2, 20, 3), "Boot Drive ~1~", controls.bootDrive1));

  controls.bootDrive2 = new tv::TInputLine(TRect(45, 2, 52, 3), kBootDriveLineLength);
  dialog->Insert(controls.bootDrive2);
  dialog->Insert(new tv::TLabel(TRect(31, 2, 44, 3), "Boot Drive ~2~", controls.bootDrive2));

  controls.defaultDir = new tv::TInputLine(TRect(21, 3, 52, 4), kDefaultDirLineLength);
  dialog->Insert(controls.defaultDir);
  dialog->Insert(new tv::TLabel(TRect(7, 3, 20, 4), "~D~efault Dir", controls.defaultDir));

  // The order of the captions is the stored value: Warm is 0 and Cold is 1. Reordering them would
  // change the meaning of existing records.
  controls.rebootMode = new tv::TRadioButtons(TRect(9, 6, 21, 8), {"~W~arm", "~C~old"});
  dialog->Insert(controls.rebootMode);
  dialog->Insert(new tv::TLabel(TRect(7, 5, 22, 6), "Reboot ~O~ptions", controls.rebootMode));

  // Archive is button 0 and Read-Only button 1, matching kRootWritable and kRootProtected, so the
  // value passes to and from the record without translation.
  controls.rootAttribute = new tv::TRadioButtons(TRect(33, 6, 48, 8), {"~A~rchive", "~R~ead-Only"});
  dialog->Insert(controls.rootAttribute);
  dialog->Insert(
      new tv::TLabel(TRect(30, 5, 50, 6), "~R~oot File Attribute", controls.rootAttribute));

  dialog->Insert(new tv::TButton(TRect(32, 9, 42, 11), "~O~k", tv::cmOK, tv::bfDefault));
  dialog->Insert(new tv::TButton(TRect(45, 9, 55, 11), "Cancel", tv::cmCancel, tv::bfNormal));
  return dialog;
}

void Fill(const SetupControls& controls, const TSetupRecord& setup) {
  controls.bootDrive1->SetText(setup.BootDrive1());
  controls.bootDrive2->SetText(setup.BootDrive2());
  controls.defaultDir->SetText(setup.DefaultDir());
  controls.rebootMode->SetValue(setup.RebootMode());
  controls.rootAttribute->SetValue(setup.RootAttribute());
}

void Store(const SetupControls& controls, TSetupRecord& setup) {
  setup.SetBootDrive1(controls.bootDrive1->text());
  setup.SetBootDrive2(controls.bootDrive2->text());
  // The line shows only the beginning of a longer directory; unchanged, the whole stays.
  const std::string shown = setup.DefaultDir().substr(
      0, std::min<size_t>(setup.DefaultDir().size(), kDefaultDirLineLength));
  // With a stored directory of 45 characters the line holds the first 30. If the text still equals
  // those 30 the record is not touched; storing it would cut off the last 15.
  if (controls.defaultDir->text() != shown) setup.SetDefaultDir(controls.defaultDir->text());
  setup.SetRebootMode(controls.rebootMode->value());
  setup.SetRootAttribute(controls.rootAttribute->value());
}

}  // namespace

uint16_t ChangeSetupOptions(TSetupRecord& setup) {
  tv::TProgram* app = tv::TProgram::application;
  if (app == nullptr) return tv::cmCancel;
  SetupControls controls;
  tv::TDialog* dialog = BuildDialog(controls);
  Fill(controls, setup);
  controls.bootDrive1->Select();
  // There is no Destroy on this path because in Turbo Vision ValidView itself disposes of a view
  // it turns down.
  if (app->ValidView(dialog) == nullptr) return tv::cmCancel;
  const uint16_t result = app->ModalHost()->ExecView(dialog);
  // The controls are read while the dialog still exists, so this must stay ahead of Destroy.
  if (result == tv::cmOK) Store(controls, setup);
  tv::Destroy(dialog);
  // Other ways of ending the dialog are reported as cmCancel, so callers have two results to
  // handle.
  return result == tv::cmOK ? tv::cmOK : tv::cmCancel;
}

void SetupOptionsCommand(platform::Services& services, std::unique_ptr<TSetupRecord>& holder) {
  holder = ReadRecordOrDefault<TSetupRecord>(services, kSetupRecordFile, DefaultSetupRecord);
  if (ChangeSetupOptions(*holder) == tv::cmOK) {
    const platform::DosError written = WriteRecordFile(services.files, kSetupRecordFile, *holder);
    if (written == platform::DosError::None) {
      ApplyRootAttribute(services.files, *holder);
    } else {
      ReportWriteFailure(services, kSetupRecordFile, written);
    }
  }
  // Reached after a cancel and after a failed write as well, so the record is released on each
  // path.
  holder.reset();
}

}  // namespace qvl
