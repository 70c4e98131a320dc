/*
 * Builds the greeting dialog, runs it modally on the desktop and returns the command that closed
 * it. It needs the application and its desktop to exist already.
 */
#include "install/introduction_dialog.h"

#include <string>
#include <string_view>
#include <utility>

#include "tv/app/program.h"
#include "tv/controls/button.h"
#include "tv/controls/static_text.h"
#include "tv/dialogs/dialog.h"
#include "tv/views/desktop.h"

namespace qvl {

namespace {

// The greeting, a row of the dialog to each line.
constexpr std::pair<int, std::string_view> kLines[] = {
    {2, "Welcome to Quorvel"},
    {4, "This Installation Utility will copy the Quorvel"},
    {5, "3.0 files onto your PC, and prepare your hard"},
    {6, "drive for use with Quorvel 3.0."},
    {8, "Installation is necessary for you to use"},
    {9, "Quorvel 3.0."},
    {11, "Thank You for selecting Quorvel"},
};

}  // namespace

uint16_t RunIntroduction() {
  tv::TProgram* app = tv::TProgram::application;
  // The 0 returned here differs from cmCancel, so a caller that stops only on cmCancel goes on
  // without the greeting.
  if (app == nullptr || tv::TProgram::deskTop == nullptr) return 0;
  auto* dialog = new tv::TDialog(tv::TRect(10, 7, 70, 23), "Introduction");
  dialog->options |= tv::ofCentered;
  // The dialog is 60 columns wide, so columns 1 to 59 leave its frame free on both sides.
  for (const auto& [row, text] : kLines) {
    dialog->Insert(new tv::TStaticText(tv::TRect(1, row, 59, row + 1),
                                       std::string(1, tv::kCentreCode) + std::string(text)));
  }
  dialog->Insert(new tv::TButton(tv::TRect(25, 13, 35, 15), "~O~K", tv::cmOK, tv::bfDefault));
  dialog->SelectNext(false);
  // ValidView disposes of a dialog it rejects, so this path must not destroy it again.
  if (app->ValidView(dialog) == nullptr) return 0;
  const uint16_t result = tv::TProgram::deskTop->ExecView(dialog);
  tv::Destroy(dialog);
  return result;
}

}  // namespace qvl
