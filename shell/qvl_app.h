// TQvlApp, the main program's application object: start-up (Init) and shut-down (Done)
// around the framework's event loop, the screen layout with title bar, menu bar, desktop and
// status line, the mouse filter, the dispatch of the program's commands, the idle work that
// keeps the title row's date and clock current (waiting for input only until their text next
// changes), and the answer to the host's signals: an end keeps the editors' unsaved text and
// closes whatever runs, so that the normal shut-down follows; a stop gives the terminal back
// until continued.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/config_list.h"
#include "core/config_state.h"
#include "core/setup_record.h"
#include "platform/services.h"
#include "platform/signals.h"
#include "shell/editor_recovery.h"
#include "sysinfo/partition_table.h"
#include "tv/app/application.h"
#include "tv/terminal/terminal.h"

namespace qvl {

class TTitleClock;
class TTitleDate;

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

  // The requests of `signals` are taken whenever the program looks for an event.
  void ListenTo(platform::Signals& signals) { signals_ = &signals; }
  // The signal that ended the program, if one did.
  std::optional<platform::SignalRequest> EndedBy() const { return endedBy_; }
  // The unsaved texts that the next start will not offer, when a signal ended the program.
  const std::vector<TextNotKept>& TextsNotKept() const { return textsNotKept_; }

  // While the program ends on a signal every wait gives, in turn, what closes whatever runs:
  // the quit for the application itself and a cancel for a dialog or menu, Esc for a window
  // moved by keys, and a release of the mouse away from every view for a view that follows a
  // held button.
  void GetEvent(tv::TEvent& event) override;
  tv::TPalette GetPalette() const override;
  void HandleEvent(tv::TEvent& event) override;
  // The framework's idle work, the title row's clock and date, then the failures of print
  // jobs found since.
  void Idle() override;
  // Idle work comes round without input when the clock or the date is to show a new text,
  // and while a print job may still fail.
  std::optional<std::chrono::milliseconds> IdleTimeout() override;
  tv::TView* InitMenuBar(tv::TRect r) override;
  tv::TView* InitStatusLine(tv::TRect r) override;
  tv::TDeskTop* InitDeskTop(tv::TRect r) override;
  void OutOfMemory() override;
  // Once a signal ends the program nothing may hold the end up: the unsaved texts are kept.
  bool Valid(uint16_t command) override;

  platform::Services& services() { return services_; }
  // Paragraphs set aside at start-up for the editors' text.
  uint64_t editorPoolParagraphs() const { return editorPoolParagraphs_; }
  // The hard disks' partition tables as scanned at start-up.
  const PartitionScan& partitions() const { return partitions_; }

  // The clock and date views on the top row; subviews of the application.
  TTitleClock* ClockView = nullptr;
  TTitleDate* DateView = nullptr;
  // The title bar on the top row; a subview of the application.
  tv::TView* TitleBar = nullptr;
  // Records held only while start-up, shut-down or a command works on them.
  std::unique_ptr<TSetupRecord> SetupRec;
  std::unique_ptr<TConfigState> StateRec;
  // The list of configurations while the start-up selection runs.
  std::unique_ptr<TConfigList> ConfigList;

  // The stale temporary files of the directories `setup` names (startup_recovery.h) are
  // removed once the first frame is out, since nothing on it depends on them, and in any
  // case before an input is acted on and before the shut-down.
  void RemoveStaleTemporariesSoon(std::unique_ptr<TSetupRecord> setup);

 private:
  // The Available Configurations dialog, then the editor windows on the files it chose.
  void SelectConfiguration();
  // The help window at `context`; F1 opens no second one while it shows. False when the help
  // file could not be loaded.
  bool ShowHelpWindow(uint16_t context);
  // Help > Contents and Index.
  void ShowHelpAt(uint16_t context);

  void RemoveDueStaleTemporaries();
  void TakeSignalRequests();
  void EndOnSignal(platform::SignalRequest request);
  void NextEndingEvent(tv::TEvent& event);

  platform::Services services_;
  uint64_t editorPoolParagraphs_ = 0;
  PartitionScan partitions_;
  bool shutDown_ = false;
  platform::Signals* signals_ = nullptr;
  std::optional<platform::SignalRequest> endedBy_;
  std::vector<TextNotKept> textsNotKept_;
  int endingStep_ = 0;
  bool helpShowing_ = false;
  std::unique_ptr<TSetupRecord> staleTemporariesSetup_;  // while their removal is due
  // The idle work before a frame is shown comes first; the removal waits for the next.
  bool idledSinceRemovalDue_ = false;
};

}  // namespace qvl
