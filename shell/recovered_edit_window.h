// An editor window on a text kept from a run that was ended with unsaved changes: the window
// is opened on the file the text was kept from, as the file is now, and the kept text takes
// the place of its contents, marked modified, so saving it is the user's choice and closing
// asks first. Once the text is saved, or the window is
// closed (the close question answered), the recovery file is deleted and leaves the index;
// until then it stays, so a run ended again still has the text.
#pragma once

#include <string>

#include "platform/file_system.h"
#include "shell/recovery_index.h"
#include "tv/editor/edit_window.h"

namespace qvl {

class TRecoveredEditWindow : public tv::TEditWindow {
 public:
  // Reads the edited file, then the recovery file; one that cannot be read is reported as
  // the editor reports any file, and the window is then not valid.
  TRecoveredEditWindow(const tv::TRect& bounds, const RecoveryEntry& entry,
                       platform::FileSystem& files);

  void HandleEvent(tv::TEvent& event) override;
  bool Valid(uint16_t command) override;

  // The recovery file while it still holds the only copy of the text; empty once handled.
  const std::string& recoveryFile() const { return recoveryFile_; }

 private:
  bool LoadKeptText();
  void Forget();

  platform::FileSystem& files_;
  std::string recoveryFile_;
  bool keptTextLoaded_ = false;
};

}  // namespace qvl
