#include "config/password.h"

#include <string>

#include "config/filtered_input_line.h"
#include "config/user_messages.h"
#include "tv/app/program.h"
#include "tv/controls/button.h"
#include "tv/controls/label.h"
#include "tv/dialogs/dialog.h"
#include "tv/views/desktop.h"

namespace qvl {

namespace {

constexpr int kPasswordLineLength = 20;

// The line drops leading blanks once it loses the focus, so a password may have been stored
// with or without them: either form of the typed text opens the entry.
PasswordCheck Check(const std::string& stored, const std::string& typed) {
  const PasswordCheck whole = CheckPassword(stored, typed);
  const size_t firstKept = typed.find_first_not_of(' ');
  if (whole != PasswordCheck::DoesNotMatch || firstKept == 0 || firstKept == std::string::npos) {
    return whole;
  }
  return CheckPassword(stored, typed.substr(firstKept));
}

}  // namespace

bool AskPassword(platform::Services& services, const TConfigEntry& entry) {
  if (entry.Password().empty()) return true;
  tv::TProgram* app = tv::TProgram::application;
  if (app == nullptr || tv::TProgram::deskTop == nullptr) return false;

  using tv::TRect;
  auto* dialog = new tv::TDialog(TRect(20, 7, 60, 14), "Password Entry");
  dialog->helpCtx = hcPasswordEntry;
  auto* line = new TPasswordInputLine(TRect(22, 2, 34, 3), kPasswordLineLength, NameSet());
  dialog->Insert(line);
  dialog->Insert(new tv::TLabel(TRect(5, 2, 21, 3), "Enter ~P~assword:", line));
  dialog->Insert(new tv::TButton(TRect(13, 4, 23, 6), "~O~k", tv::cmOK, tv::bfDefault));
  dialog->Insert(new tv::TButton(TRect(25, 4, 35, 6), "Cancel", tv::cmCancel, tv::bfNormal));
  line->Select();
  if (app->ValidView(dialog) == nullptr) return false;

  bool accepted = false;
  while (tv::TProgram::deskTop->ExecView(dialog) == tv::cmOK) {
    const PasswordCheck check = Check(entry.Password(), line->text());
    if (check == PasswordCheck::Matches) {
      accepted = true;
      break;
    }
    // A right password must not be called wrong because its hash could not be made.
    ShowError(services, CentredText({check == PasswordCheck::CannotHash
                                         ? "Not Enough Memory To Check The Password."
                                         : "Password Incorrect."}));
  }
  tv::Destroy(dialog);
  return accepted;
}

}  // namespace qvl
