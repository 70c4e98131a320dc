/*
 * Puts the closing dialog and the read-me viewer on the running application's desktop. Both
 * functions reach it through the static application pointer, do nothing while that is null, and
 * return without waiting for the window to close. The dialog's buttons therefore only send
 * commands, which the application's event handling takes up later.
 */
#include "install/completion.h"

#include <string_view>
#include <utility>

#include "config/file_viewer.h"
#include "install/install_commands.h"
#include "tv/app/program.h"
#include "tv/controls/button.h"
#include "tv/controls/static_text.h"
#include "tv/dialogs/dialog.h"
#include "tv/views/desktop.h"

namespace qvl {

namespace {

// Rows count from the dialog's top edge; row 8 is left out so that a blank line parts the two
// paragraphs.
constexpr std::pair<int, std::string_view> kLines[] = {
    {2, "Installation and initial setup of Quorvel"},
    {3, "v3.0 for DOS systems has been completed."},
    {4, "Upon EXIT of this Installation Utility, you will be"},
    {5, "placed at the DOS prompt in the new QVL directory."},
    {6, "To execute this version of Quorvel"},
    {7, "v3.0, type QVLMGR at the DOS prompt."},
    {9, "To review the latest enhancements of this version"},
    {10, "of Quorvel v3.0, press the"},
    {11, "Alt-R keys or press the README button."},
    {12, "To Exit to DOS, press the Alt-X keys or EXIT button."},
};

}  // namespace

void ShowCompletion() {
  tv::TProgram* app = tv::TProgram::application;
  if (app == nullptr || tv::TProgram::deskTop == nullptr) return;
  auto* dialog = new tv::TDialog(tv::TRect(10, 4, 70, 21), "Installation Completed");
  // Centring replaces the position, so only the size counts: 60 columns by 17 rows.
  dialog->options |= tv::ofCentered;
  for (const auto& [row, text] : kLines) {
    dialog->Insert(new tv::TStaticText(tv::TRect(3, row, 58, row + 1), text));
  }
  dialog->Insert(new tv::TButton(tv::TRect(10, 14, 20, 16), "~R~eadme", cmReadme, tv::bfNormal));
  dialog->Insert(new tv::TButton(tv::TRect(40, 14, 50, 16), "E~x~it", tv::cmQuit, tv::bfDefault));
  app->InsertWindow(dialog);
}

void ViewReadme(platform::FileSystem& files, platform::Console& console) {
  tv::TProgram* app = tv::TProgram::application;
  if (app == nullptr) return;
  app->InsertWindow(new TFileViewWindow(kReadmeFile, files, console));
}

}  // namespace qvl
