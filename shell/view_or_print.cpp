#include "shell/view_or_print.h"

#include "shell/data_files.h"
#include "shell/file_viewer.h"
#include "shell/output_options_dialog.h"
#include "shell/printing.h"
#include "shell/record_access.h"
#include "shell/root_files.h"
#include "tv/message_box.h"
#include "tv/program.h"

namespace qvl {

void ViewOrPrintFile(platform::Services& services, std::string_view fileName) {
  const uint16_t mode = AskOutputMode();
  if (mode == tv::cmCancel) return;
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

void ViewOrPrintRootFile(platform::Services& services, std::unique_ptr<TSetupRecord>& holder,
                         RootFile file) {
  holder = ReadRecordOrDefault<TSetupRecord>(services, kSetupFileName, DefaultSetupRecord);
  if (!holder->BootDrive1().empty()) {
    const RootFiles root = RootFilesOf(holder->BootDrive1());
    ViewOrPrintFile(services, file == RootFile::Autoexec ? root.autoexec : root.configSys);
  }
  holder.reset();
}

}  // namespace qvl
