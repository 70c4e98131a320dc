#include "shell/recovered_edit_window.h"

#include "platform/file_bytes.h"
#include "tv/editor/editor_dialog.h"
#include "tv/editor/indicator.h"
#include "tv/views/commands.h"

namespace qvl {

TRecoveredEditWindow::TRecoveredEditWindow(const tv::TRect& bounds, const RecoveryEntry& entry,
                                           platform::FileSystem& files)
    : tv::TEditWindow(bounds, entry.editedFile, tv::wnNoNumber),
      files_(files),
      recoveryFile_(entry.recoveryFile) {
  if (editor->Valid(tv::cmValid)) keptTextLoaded_ = LoadKeptText();
}

bool TRecoveredEditWindow::LoadKeptText() {
  const platform::Result<std::string> text = platform::ReadFileBytes(files_, recoveryFile_);
  if (!text) {
    tv::EditorDialog(tv::edReadError, &recoveryFile_);
    return false;
  }
  // The pool's message has been shown when the text does not fit.
  if (!editor->SetText(*text)) return false;
  editor->buffer().SetModified(true);
  if (editor->indicator != nullptr) editor->indicator->SetValue(editor->curPos, true);
  return true;
}

void TRecoveredEditWindow::HandleEvent(tv::TEvent& event) {
  // Closing may destroy the window; Valid has dealt with the text by then.
  const bool closing = event.what == tv::evCommand && event.message.command == tv::cmClose;
  tv::TEditWindow::HandleEvent(event);
  if (!closing && !editor->Modified()) Forget();
}

bool TRecoveredEditWindow::Valid(uint16_t command) {
  if (command == tv::cmValid) return keptTextLoaded_ && tv::TEditWindow::Valid(command);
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
