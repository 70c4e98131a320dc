// The installation without a screen, for making a drive as INSTALL leaves it (the demo's
// drive and the end-to-end tests' drives): every question is answered "go on" with the
// options as loaded, errors are written to the console as plain lines, and no window is
// shown and nothing waits.
#pragma once

#include "install/installer_ui.h"
#include "platform/console.h"

namespace qvl {

class UnattendedUi : public InstallerUi {
 public:
  explicit UnattendedUi(platform::Console& console) : console_(console) {}

  uint16_t RunIntroduction() override;
  uint16_t ChangeInstallOptions(TSetupRecord& setup) override;
  void ShowError(std::string_view text) override;
  std::unique_ptr<CopyProgress> OpenCopyProgress(const TInstallConfig& config) override;
  std::unique_ptr<OpenedWindow> OpenMessageWindow(std::string_view text) override;
  void Pause(std::chrono::milliseconds) override {}
  void ShowCompletion() override {}

 private:
  platform::Console& console_;
};

// A message box text as plain lines: the centring code dropped, each line ended by "\n".
std::string PlainLines(std::string_view boxText);

}  // namespace qvl
