// The installation on the installer's screen: its questions are the framework's modal
// dialogs, its windows sit on the desktop and are put on the screen as they change (no
// events are handled while files are copied), errors sound the bell and show an error box,
// and pauses wait on the machine.
#pragma once

#include "install/installer_ui.h"
#include "platform/services.h"

namespace qvl {

class ScreenUi : public InstallerUi {
 public:
  explicit ScreenUi(platform::Services services) : services_(services) {}

  uint16_t RunIntroduction() override;
  uint16_t ChangeInstallOptions(TSetupRecord& setup) override;
  void ShowError(std::string_view text) override;
  std::unique_ptr<CopyProgress> OpenCopyProgress(const TInstallConfig& config) override;
  std::unique_ptr<OpenedWindow> OpenMessageWindow(std::string_view text) override;
  void Pause(std::chrono::milliseconds duration) override;
  void ShowCompletion() override;

 private:
  platform::Services services_;
};

// Puts what changed on the screen now, outside the event loop.
void ShowScreenNow();

}  // namespace qvl
