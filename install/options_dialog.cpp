/*
 * Asks for the destination and the boot drive in a modal dialog. The input lines are filled from
 * the setup record, the dialog is run, and its texts go back into the record; an empty field
 * brings an error box and another round with the same dialog.
 */
#include "install/options_dialog.h"

#include <string>

#include "config/filtered_input_line.h"
#include "config/user_messages.h"
#include "tv/app/program.h"
#include "tv/controls/button.h"
#include "tv/controls/label.h"
#include "tv/controls/static_text.h"
#include "tv/dialogs/dialog.h"
#include "tv/views/desktop.h"

namespace qvl {

namespace {

// The most characters each field accepts; the destination's line is only 30 columns wide, so a
// long path scrolls in it.
constexpr int kDestinationLength = 79;
constexpr int kBootDriveLength = 5;

// Pointers to the two input lines that the caller fills and reads. The dialog owns them, so they
// are dead once it is destroyed.
struct OptionControls {
  TFilteredInputLine* destination = nullptr;
  TFilteredInputLine* bootDrive = nullptr;
};

// The caller must destroy the returned dialog. Each input line is created before its label,
// because the label takes a pointer to it and passes the focus on when its hot key is pressed.
tv::TDialog* BuildDialog(OptionControls& controls) {
  using tv::TRect;
  auto* dialog = new tv::TDialog(TRect(10, 3, 70, 14), "Change Installation Options");
  dialog->options |= tv::ofCentered;
  TRect interior = dialog->GetExtent();
  interior.Grow(-1, -1);
  const std::string centre(1, tv::kCentreCode);
  // This text covers the whole interior, so it goes in first and the controls inserted later lie
  // over it.
  dialog->Insert(new tv::TStaticText(
      interior, std::string(1, tv::kLineBreak) + centre +
                    "In order to begin the installation of Quorvel," + tv::kLineBreak + centre +
                    "you must specify the following information:"));

  // The name set: every printable character, lower-case letters typed as capitals.
  controls.destination = new TFilteredInputLine(TRect(22, 5, 52, 6), kDestinationLength, NameSet());
  dialog->Insert(controls.destination);
  dialog->Insert(new tv::TLabel(TRect(8, 5, 21, 6), "~D~estination:", controls.destination));
  controls.bootDrive = new TFilteredInputLine(TRect(22, 6, 27, 7), kBootDriveLength, NameSet());
  dialog->Insert(controls.bootDrive);
  dialog->Insert(new tv::TLabel(TRect(9, 6, 21, 7), "~B~oot Drive:", controls.bootDrive));

  dialog->Insert(new tv::TButton(TRect(30, 8, 40, 10), "~O~k", tv::cmOK, tv::bfDefault));
  dialog->Insert(new tv::TButton(TRect(45, 8, 55, 10), "Cancel", tv::cmCancel, tv::bfNormal));
  return dialog;
}

}  // namespace

uint16_t ChangeInstallOptions(TSetupRecord& setup, platform::Console& console) {
  tv::TProgram* app = tv::TProgram::application;
  if (app == nullptr || tv::TProgram::deskTop == nullptr) return tv::cmCancel;
  OptionControls controls;
  tv::TDialog* dialog = BuildDialog(controls);
  controls.destination->SetText(setup.DefaultDir());
  controls.bootDrive->SetText(setup.BootDrive1());
  // Puts the cursor in the first field to be filled in.
  controls.destination->Select();
  if (app->ValidView(dialog) == nullptr) return tv::cmCancel;
  // The dialog is kept alive between rounds, so what was typed is still there after the error box;
  // it is destroyed just before returning.
  while (true) {
    const uint16_t result = tv::TProgram::deskTop->ExecView(dialog);
    if (result == tv::cmCancel) {
      tv::Destroy(dialog);
      return tv::cmCancel;
    }
    setup.SetDefaultDir(controls.destination->text());
    setup.SetBootDrive1(controls.bootDrive->text());
    if (!setup.DefaultDir().empty() && !setup.BootDrive1().empty()) {
      tv::Destroy(dialog);
      return result;
    }
    ShowError(console, "Destination and Boot Drive Must Be Specified.");
  }
}

}  // namespace qvl
