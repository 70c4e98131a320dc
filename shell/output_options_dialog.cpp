/*
 * Builds and runs a small modal dialog and turns its radio button into the return value, with
 * cmCancel standing for every way of not choosing.
 */
#include "shell/output_options_dialog.h"

#include "tv/app/program.h"
#include "tv/controls/button.h"
#include "tv/controls/label.h"
#include "tv/controls/radio_buttons.h"
#include "tv/dialogs/dialog.h"

namespace qvl {

uint16_t AskOutputMode() {
  using tv::TRect;
  tv::TProgram* app = tv::TProgram::application;
  if (app == nullptr) return tv::cmCancel;
  auto* dialog = new tv::TDialog(TRect(20, 7, 57, 14), "File Output Options");
  // The order matters: the button's index is returned as it is, so "View File" must stay 0
  // (kOutputView) and "Print File" 1 (kOutputPrint).
  auto* modes = new tv::TRadioButtons(TRect(5, 3, 21, 5), {"View File", "Print File"});
  dialog->Insert(modes);
  dialog->Insert(new tv::TLabel(TRect(3, 2, 11, 3), "Options", modes));
  dialog->Insert(new tv::TButton(TRect(24, 2, 34, 4), "~O~k", tv::cmOK, tv::bfDefault));
  dialog->Insert(new tv::TButton(TRect(24, 4, 34, 6), "Cancel", tv::cmCancel, tv::bfNormal));
  modes->Select();
  if (app->ValidView(dialog) == nullptr) return tv::cmCancel;
  const uint16_t result = app->ModalHost()->ExecView(dialog);
  // Read before Destroy, which also frees the radio buttons.
  const uint16_t mode = modes->value();
  tv::Destroy(dialog);
  if (result == tv::cmCancel) return tv::cmCancel;
  return mode;
}

}  // namespace qvl
