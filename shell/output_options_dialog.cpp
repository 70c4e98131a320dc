#include "shell/output_options_dialog.h"

#include "tv/button.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/label.h"
#include "tv/program.h"
#include "tv/radio_buttons.h"

namespace qvl {

uint16_t AskOutputMode() {
  using tv::TRect;
  tv::TProgram* app = tv::TProgram::application;
  if (app == nullptr) return tv::cmCancel;
  auto* dialog = new tv::TDialog(TRect(20, 7, 57, 14), "File Output Options");
  auto* modes = new tv::TRadioButtons(TRect(5, 3, 21, 5), {"View File", "Print File"});
  dialog->Insert(modes);
  dialog->Insert(new tv::TLabel(TRect(3, 2, 11, 3), "Options", modes));
  dialog->Insert(new tv::TButton(TRect(24, 2, 34, 4), "~O~k", tv::cmOK, tv::bfDefault));
  dialog->Insert(new tv::TButton(TRect(24, 4, 34, 6), "Cancel", tv::cmCancel, tv::bfNormal));
  modes->Select();
  if (app->ValidView(dialog) == nullptr) return tv::cmCancel;
  tv::TGroup* host = tv::TProgram::deskTop != nullptr
                         ? static_cast<tv::TGroup*>(tv::TProgram::deskTop)
                         : static_cast<tv::TGroup*>(app);
  const uint16_t result = host->ExecView(dialog);
  const uint16_t mode = modes->value();
  tv::Destroy(dialog);
  if (result == tv::cmCancel) return tv::cmCancel;
  return mode;
}

}  // namespace qvl
