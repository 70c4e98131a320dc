// TInstallApp, the installer's application object: the screen frame (title bar, the Install
// menu, the desktop, the status line), the installation run once at start and again on
// Begin, the read-me windows, and the end of the program after a failed input/output
// operation.
#pragma once

#include <optional>

#include "install/installation.h"
#include "install/io_failure.h"
#include "platform/services.h"
#include "tv/app/application.h"
#include "tv/terminal/terminal.h"

namespace qvl {

class TInstallApp : public tv::TApplication {
 public:
  TInstallApp(platform::Services services, tv::Terminal& terminal);

  // The framework's start, the stream types, then the installation, before the event loop.
  void Init();

  void HandleEvent(tv::TEvent& event) override;
  tv::TView* InitMenuBar(tv::TRect r) override;
  tv::TView* InitStatusLine(tv::TRect r) override;
  tv::TDeskTop* InitDeskTop(tv::TRect r) override;
  void OutOfMemory() override;

  platform::Services& services() { return services_; }
  // Set once a run failed; the event loop then ends (or never starts), and so does the
  // program, with this error.
  const std::optional<IoFailure>& failure() const { return failure_; }
  // True once a run completed; the destination is then the current directory.
  bool completed() const { return completed_; }

  // The title bar on the top row; a subview of the application.
  tv::TView* TitleBar = nullptr;
  InstallationRecords Records;

 private:
  void RunInstallationOnScreen();

  platform::Services services_;
  std::optional<IoFailure> failure_;
  bool completed_ = false;
};

}  // namespace qvl
