#include "shell/recovered_edit_window.h"

#include "tv/commands.h"
#include "tv/indicator.h"

namespace qvl {

TRecoveredEditWindow::TRecoveredEditWindow(const tv::TRect& bounds, const RecoveryEntry& entry,
                                           platform::FileSystem& files)
    : tv::TEditWindow(bounds, entry.recoveryFile, tv::wnNoNumber),
      files_(files),
      recoveryFile_(entry.recoveryFile) {
  if (!editor->Valid(tv::cmValid)) return;
  editor->fileName = entry.editedFile;
  editor->buffer().SetModified(true);
  if (editor->indicator != nullptr) editor->indicator->SetValue(editor->curPos, true);
}

void TRecoveredEditWindow::HandleEvent(tv::TEvent& event) {
  // Closing may destroy the window; Valid has dealt with the text by then.
  const bool closing = event.what == tv::evCommand && event.message.command == tv::cmClose;
  tv::TEditWindow::HandleEvent(event);
  if (!closing && !editor->Modified()) Forget();
}

bool TRecoveredEditWindow::Valid(uint16_t command) {
  const bool valid = tv::TEditWindow::Valid(command);
  // The close question was answered: the text was saved, or the user let it go.
  if (valid && (command == tv::cmClose || command == tv::cmQuit)) Forget();
  return valid;
}

void TRecoveredEditWindow::Forget() {
  if (recoveryFile_.empty()) return;
  ForgetRecovery(files_, recoveryFile_);
  recoveryFile_.clear();
}

}  // namespace qvl
