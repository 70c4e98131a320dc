/*
 * Builds a modal dialog of two centred message lines, three radio buttons and the Ok and Cancel
 * buttons, runs it and turns the outcome into an optional choice. Enum numbers tie the parts
 * together: the kind of mismatch indexes the message table, and the number of the selected radio
 * button becomes the choice.
 */
#include "config/configuration_error_dialog.h"

#include <array>
#include <string>
#include <vector>

#include "tv/app/program.h"
#include "tv/controls/button.h"
#include "tv/controls/radio_buttons.h"
#include "tv/controls/static_text.h"
#include "tv/dialogs/dialog.h"
#include "tv/views/commands.h"

namespace qvl {

namespace {

struct MismatchMessage {
  std::string_view first;
  std::string_view second;
};

// Rows stand in the order of RootMismatch, whose number is the index: ConfigSys is 1 and picks the
// CONFIG.SYS text. A new kind needs its own row here.
constexpr std::array<MismatchMessage, 3> kMessages = {{
    {"The Root AUTOEXEC.BAT File Does Not Match", "The Current Active Configuration File."},
    {"The Root CONFIG.SYS File Does Not Match", "The Current Active Configuration File."},
    {"Both Root AUTOEXEC.BAT & CONFIG.SYS Files Do",
     "Not Match the Current Active Configuration Files."},
}};

std::string Centred(std::string_view line) {
  return std::string(1, tv::kCentreCode) + std::string(line);
}

}  // namespace

std::optional<RootFilesChoice> AskAboutChangedRootFiles(RootMismatch kind,
                                                        std::string_view operationText) {
  tv::TProgram* app = tv::TProgram::application;
  if (app == nullptr) return std::nullopt;
  using tv::TRect;
  auto* dialog = new tv::TDialog(TRect(10, 2, 70, 14), "Configuration Error");
  dialog->helpCtx = hcConfigurationError;
  const MismatchMessage& message = kMessages[static_cast<size_t>(kind)];
  dialog->Insert(new tv::TStaticText(TRect(1, 2, 59, 3), Centred(message.first)));
  dialog->Insert(new tv::TStaticText(TRect(1, 3, 59, 4), Centred(message.second)));
  // The labels must keep the order of RootFilesChoice: the third one gives value 2, which the cast
  // below turns into ContinueOperation.
  auto* choices = new tv::TRadioButtons(
      TRect(5, 5, 55, 8), std::vector<std::string>{"Replace ~A~ctive Files With Root Files",
                                                   "Add ~N~ew Configuration Using Root Files",
                                                   "~C~ontinue " + std::string(operationText)});
  dialog->Insert(choices);
  dialog->Insert(new tv::TButton(TRect(33, 9, 43, 11), "~O~k", tv::cmOK, tv::bfDefault));
  dialog->Insert(new tv::TButton(TRect(45, 9, 55, 11), "Cancel", tv::cmCancel, tv::bfNormal));
  choices->Select();
  if (app->ValidView(dialog) == nullptr) return std::nullopt;
  const uint16_t result = app->ModalHost()->ExecView(dialog);
  std::optional<RootFilesChoice> choice;
  // Read before Destroy, since the radio buttons go with their dialog.
  if (result != tv::cmCancel) choice = static_cast<RootFilesChoice>(choices->value());
  tv::Destroy(dialog);
  return choice;
}

}  // namespace qvl
