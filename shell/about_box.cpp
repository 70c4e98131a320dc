/*
 * Builds and runs one modal dialog, doing nothing when no application object exists. The rectangle
 * gives a size of 40 by 11; ofCentered leaves the position to the framework.
 */
#include "shell/about_box.h"

#include "config/product.h"
#include "tv/app/program.h"
#include "tv/controls/button.h"
#include "tv/controls/static_text.h"
#include "tv/dialogs/dialog.h"

namespace qvl {

void ShowAboutBox() {
  using tv::TRect;
  tv::TProgram* program = tv::TProgram::application;
  if (program == nullptr) return;
  auto* dialog = new tv::TDialog(TRect(20, 5, 60, 16), "About");
  dialog->options |= tv::ofCentered;
  dialog->Insert(new tv::TStaticText(TRect(6, 2, 34, 3), kProductLine));
  dialog->Insert(new tv::TButton(TRect(15, 8, 25, 10), "~O~K", tv::cmOK, tv::bfDefault));
  program->ExecuteDialog(dialog);
}

}  // namespace qvl
