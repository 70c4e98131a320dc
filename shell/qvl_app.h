// TQvlApp, the main program's application object: start-up (Init) and shut-down (Done)
// around the framework's event loop, the screen layout with title bar, menu bar, desktop and
// status line, the mouse filter and the dispatch of the program's commands.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

#include "core/config_list.h"
#include "core/config_state.h"
#include "core/setup_record.h"
#include "platform/services.h"
#include "tv/app/application.h"
#include "tv/terminal/terminal.h"

namespace qvl {

class TQvlApp : public tv::TApplication {
 public:
  TQvlApp(platform::Services services, tv::Terminal& terminal);
  ~TQvlApp() override;

  // Start-up in place of the framework's Init: registers the stream types, sizes the editor
  // buffer pool, starts the framework (screen, menus, status line, desktop), brings the
  // configuration state and setup records and the root files into order and disables the
  // commands that are not available yet.
  void Init();
  // Shut-down while the framework still runs: restores the protection of the root files and
  // of the configuration files. Destroying the application then ends the framework.
  void Done();

  void GetEvent(tv::TEvent& event) override;
  tv::TPalette GetPalette() const override;
  void HandleEvent(tv::TEvent& event) override;
  // The framework's idle work, then the failures of print jobs found since.
  void Idle() override;
  // While a print job may still fail, idle work comes round even without input.
  std::optional<std::chrono::milliseconds> IdleTimeout() override;
  tv::TView* InitMenuBar(tv::TRect r) override;
  tv::TView* InitStatusLine(tv::TRect r) override;
  tv::TDeskTop* InitDeskTop(tv::TRect r) override;
  void OutOfMemory() override;

  platform::Services& services() { return services_; }
  // Paragraphs set aside at start-up for the editors' text.
  uint64_t editorPoolParagraphs() const { return editorPoolParagraphs_; }

  // The clock and date views on the top row; subviews of the application.
  tv::TView* ClockView = nullptr;
  tv::TView* DateView = nullptr;
  // The title bar on the top row; a subview of the application.
  tv::TView* TitleBar = nullptr;
  // Records held only while start-up, shut-down or a command works on them.
  std::unique_ptr<TSetupRecord> SetupRec;
  std::unique_ptr<TConfigState> StateRec;
  // The list of configurations while the start-up selection runs.
  std::unique_ptr<TConfigList> ConfigList;

 private:
  // The Available Configurations dialog, then the editor windows on the files it chose.
  void SelectConfiguration();

  platform::Services services_;
  uint64_t editorPoolParagraphs_ = 0;
  bool shutDown_ = false;
};

}  // namespace qvl
