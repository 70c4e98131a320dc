/*
 * Lets the user view or print a text file. ViewAFileCommand and ViewOrPrintRootFile only find a
 * file name, from a dialog or from the setup record's boot drive, and hand it to ViewOrPrintFile,
 * which asks for the output mode and acts on it.
 */
#include "shell/view_or_print.h"

#include "config/activation_records.h"
#include "config/file_viewer.h"
#include "config/root_files.h"
#include "shell/output_options_dialog.h"
#include "shell/printing.h"
#include "tv/app/program.h"
#include "tv/dialogs/file_dialog.h"
#include "tv/dialogs/message_box.h"

namespace qvl {

void ViewOrPrintFile(platform::Services& services, std::string_view fileName) {
  const uint16_t mode = AskOutputMode();
  if (mode == tv::cmCancel) return;
  // Any answer other than cmCancel and kOutputView goes on to printing.
  if (mode == kOutputView) {
    tv::TProgram* app = tv::TProgram::application;
    if (app == nullptr) return;
    // A window whose file failed to open is refused here, after its message.
    app->InsertWindow(new TFileViewWindow(fileName, services.files, services.console));
    return;
  }
  tv::MessageBox("Printing File.", tv::mfInformation | tv::mfOKButton);
  ReportPrintResult(services.console, fileName,
                    PrintTextFile(services.printer, services.files, fileName));
}

void ViewAFileCommand(platform::Services& services) {
  tv::TProgram* app = tv::TProgram::application;
  if (app == nullptr) return;
  auto* dialog = new tv::TFileDialog(services.files, "*.*", "View A File", "~N~ame",
                                     tv::fdOpenButton | tv::fdHelpButton, kViewFileHistoryId);
  dialog->helpCtx = hcViewAFile;
  if (app->ValidView(dialog) == nullptr) return;
  const uint16_t result = app->ModalHost()->ExecView(dialog);
  // The name is copied out before the dialog is destroyed, and an empty name stands for a
  // cancelled dialog. The output question therefore comes up only once the file dialog is gone.
  const std::string fileName = result != tv::cmCancel ? dialog->GetFileName() : std::string();
  tv::Destroy(dialog);
  if (!fileName.empty()) ViewOrPrintFile(services, fileName);
}

void ViewOrPrintRootFile(platform::Services& services, std::unique_ptr<TSetupRecord>& holder,
                         RootFile file) {
  holder = ReadRecordOrDefault<TSetupRecord>(services, kSetupRecordFile, DefaultSetupRecord);
  if (!holder->BootDrive1().empty()) {
    const BootFiles root = RootFilesAt(holder->BootDrive1());
    ViewOrPrintFile(services, file == RootFile::Autoexec ? root.autoexec : root.configSys);
  }
  // Reached with or without a boot drive, so the caller's holder is empty on return either way.
  holder.reset();
}

}  // namespace qvl
