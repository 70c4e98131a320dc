#include "shell/qvl_app.h"

#include <algorithm>
#include <cstdlib>

#include "config/boot_drive_dialog.h"
#include "config/config_selection.h"
#include "config/title_bar.h"
#include "config/user_messages.h"
#include "shell/about_box.h"
#include "shell/commands.h"
#include "shell/display_settings_dialogs.h"
#include "shell/dos_shell.h"
#include "shell/editor_pool.h"
#include "shell/editor_windows.h"
#include "shell/main_menu.h"
#include "shell/main_status_line.h"
#include "shell/mouse_options_dialog.h"
#include "shell/printing.h"
#include "shell/program_help.h"
#include "shell/setup_options_dialog.h"
#include "shell/shutdown.h"
#include "shell/startup.h"
#include "shell/startup_recovery.h"
#include "shell/system_clock_dialogs.h"
#include "shell/title_clock.h"
#include "shell/title_date.h"
#include "shell/title_row_views.h"
#include "shell/view_or_print.h"
#include "sysinfo/cmos_dialog.h"
#include "sysinfo/partition_dialog.h"
#include "sysinfo/report_windows.h"
#include "sysinfo/sys_info_dialog.h"
#include "tv/app/application_palettes.h"
#include "tv/menus/menu_bar.h"
#include "tv/views/desktop.h"

namespace qvl {

namespace {

// The menu bar's row and the rows the desktop leaves free above and below it.
constexpr int kMenuBarRow = 1;
constexpr int kDeskTopTop = 2;
constexpr int kRowsBelowDeskTop = 1;

}  // namespace

TQvlApp::TQvlApp(platform::Services services, tv::Terminal& terminal)
    : tv::TApplication(terminal, services.clock), services_(services) {}

TQvlApp::~TQvlApp() = default;

void TQvlApp::Init() {
  // Without the record types no data file could be read, and each would be taken for
  // damaged; that can only come from a fault in the program itself.
  if (!RegisterStreamTypes()) std::abort();
  editorPoolParagraphs_ = EditorPoolParagraphs(services_.memory.AvailableBytes() / kParagraphBytes);
  SetUpEditorBuffers(services_.files, editorPoolParagraphs_);
  // The machine is examined before the screen changes; the hard disk text of SYSINFO.DAT
  // needs the partition total first.
  partitions_ = ScanPartitionTables(services_.machineProbe);
  const ExaminationErrors examined =
      ExamineMachine(services_.files, services_.machineProbe, partitions_.PartitionTotal);
  tv::TApplication::Init();
  ReportExaminationFailures(services_, examined);
  BringStateAndRootFilesUpToDate(*this);
  InsertTitleRowViews(*this);
  DisableEditingCommands();
  DisableCmosWithoutCmos(services_, examined);
  SetUpClipboard();
  SelectConfiguration();
  // A restart about to happen leaves the kept texts for the start after it.
  if (!endedBy_ && !services_.machine.RequestedRestart()) OfferKeptTexts(services_);
}

void TQvlApp::SelectConfiguration() {
  RunConfigSelection(services_, [this](const std::string& first, const std::string& second) {
    OpenEditorWindow(first, true);
    if (!second.empty()) {
      OpenEditorWindow(second, true);
      Cascade();
    }
  });
}

void TQvlApp::RemoveStaleTemporariesSoon(std::unique_ptr<TSetupRecord> setup) {
  staleTemporariesSetup_ = std::move(setup);
  idledSinceRemovalDue_ = false;
}

void TQvlApp::RemoveDueStaleTemporaries() {
  if (!staleTemporariesSetup_) return;
  const std::unique_ptr<TSetupRecord> setup = std::move(staleTemporariesSetup_);
  RemoveStaleTemporaries(services_, *setup);
}

void TQvlApp::Done() {
  if (shutDown_) return;
  shutDown_ = true;
  RemoveDueStaleTemporaries();
  RestoreProtection(*this);
}

void TQvlApp::GetEvent(tv::TEvent& event) {
  TakeSignalRequests();
  if (!endedBy_) {
    tv::TApplication::GetEvent(event);
    // Whatever the event does comes after the start-up's removal.
    if (event.what != tv::evNothing) RemoveDueStaleTemporaries();
    // A signal ends the wait with no event.
    TakeSignalRequests();
  }
  if (endedBy_) {
    NextEndingEvent(event);
    return;
  }
  // F1 anywhere, unless a help window is showing already. When the help file could not be
  // loaded the command goes on, marked as tried, so that a menu handing it back to the
  // program does not bring the message up a second time.
  if (event.what == tv::evCommand && event.message.command == tv::cmHelp && !helpShowing_ &&
      event.message.infoPtr != this) {
    if (ShowHelpWindow(GetHelpCtx())) {
      ClearEvent(event);
    } else {
      event.message.infoPtr = this;
    }
  }
  // Only the left button alone works; right-button and two-button presses are ignored.
  if (event.what == tv::evMouseDown && event.mouse.buttons != tv::mbLeft) {
    event.what = tv::evNothing;
  }
}

void TQvlApp::TakeSignalRequests() {
  if (signals_ == nullptr) return;
  while (const std::optional<platform::SignalRequest> request = signals_->Take()) {
    // The terminal is gone: whatever is still written to it must not wait.
    if (*request == platform::SignalRequest::HangUp) {
      signals_->StopWaitingForTerminal();
      terminal().Disconnect();
    }
    if (platform::EndsProgram(*request)) {
      if (!endedBy_) EndOnSignal(*request);
    } else if (!endedBy_) {
      // Stopped: the terminal is given back meanwhile. Continued after a stop made from
      // outside: whatever ran meanwhile may have changed the terminal, so it is taken anew.
      Suspend();
      if (*request == platform::SignalRequest::Stop) signals_->StopProcess();
      Resume();
    }
  }
}

void TQvlApp::EndOnSignal(platform::SignalRequest request) {
  endedBy_ = request;
  // Once the shut-down runs, the user has already answered for every changed text.
  if (shutDown_) return;
  // First of all, before anything else can go wrong.
  textsNotKept_ = KeepModifiedTexts(services_.files);
}

void TQvlApp::NextEndingEvent(tv::TEvent& event) {
  tv::TView* running = TopView();
  const bool applicationRuns = running == nullptr || running == this;
  switch (endingStep_++ % 3) {
    case 0:
      if (applicationRuns) {
        event = tv::TEvent::Command(tv::cmQuit);
      } else {
        running->EndModal(tv::cmCancel);
        event = tv::TEvent::Command(tv::cmCancel);
      }
      break;
    case 1:
      event = tv::TEvent::Key(tv::kbEsc);
      break;
    default:
      event = tv::TEvent();
      event.what = tv::evMouseUp;
      event.mouse.where = tv::TPoint{-1, -1};
      break;
  }
}

bool TQvlApp::Valid(uint16_t command) {
  return endedBy_.has_value() || tv::TApplication::Valid(command);
}

bool TQvlApp::ShowHelpWindow(uint16_t context) {
  helpShowing_ = true;
  const bool loaded = ShowHelp(services_, context);
  helpShowing_ = false;
  return loaded;
}

void TQvlApp::ShowHelpAt(uint16_t context) {
  // The application's own context is the help's while it shows, as the status line sees it.
  helpCtx = context;
  ShowHelpWindow(context);
  helpCtx = tv::hcNoContext;
}

tv::TPalette TQvlApp::GetPalette() const {
  return tv::AppPaletteFor(Mode());
}

void TQvlApp::HandleEvent(tv::TEvent& event) {
  tv::TApplication::HandleEvent(event);
  if (event.what != tv::evCommand) return;
  switch (event.message.command) {
    case cmSelectConfig:
      SelectConfiguration();
      break;
    case cmShowClipboard:
      ShowClipboard();
      break;
    case cmViewActive:
      ViewActiveConfiguration(services_);
      break;
    case cmSetupOptions:
      SetupOptionsCommand(services_, SetupRec);
      break;
    case cmRootAutoexec:
      ViewOrPrintRootFile(services_, SetupRec, RootFile::Autoexec);
      break;
    case cmRootConfigSys:
      ViewOrPrintRootFile(services_, SetupRec, RootFile::ConfigSys);
      break;
    case cmViewFile:
      ViewAFileCommand(services_);
      break;
    case cmViewReadme:
      ViewOrPrintFile(services_, kReadmeFileName);
      break;
    case cmViewHistory:
      ViewOrPrintFile(services_, kHistoryFileName);
      break;
    case cmViewLicense:
      ViewOrPrintFile(services_, kLicenseFileName);
      break;
    case cmHelpContents:
      ShowHelpAt(hcHelpContents);
      break;
    case cmHelpIndex:
      ShowHelpAt(hcHelpIndex);
      break;
    case cmAbout:
      ShowAboutBox();
      break;
    case cmRunShell:
      RunDosShell(*this);
      break;
    case cmChangeTime:
      ChangeSystemTimeCommand(services_, ClockView);
      break;
    case cmChangeDate:
      ChangeSystemDateCommand(services_, DateView);
      break;
    case cmClockFormat:
      if (ClockView != nullptr) ClockDisplayCommand(services_, StateRec, *ClockView);
      break;
    case cmDateFormat:
      if (DateView != nullptr) DateDisplayCommand(services_, StateRec, *DateView);
      break;
    case cmMouseOptions:
      MouseOptionsCommand();
      break;
    case cmSysInfo:
      ReportRecordFileProblem(services_, ShowSystemInformation(services_.files));
      break;
    case cmCmosValues:
      ReportRecordFileProblem(services_, ShowCmosInformation(services_.files));
      break;
    case cmPartitionTable:
      ShowPartitionTable(partitions_, services_.console);
      break;
    case cmMemoryMap:
      OpenMemoryMapWindow(services_);
      break;
    case cmEnvironment:
      OpenEnvironmentWindow(services_);
      break;
    case tv::cmTile:
      Tile();
      break;
    case tv::cmCascade:
      Cascade();
      break;
    default:
      return;
  }
  ClearEvent(event);
}

tv::TView* TQvlApp::InitMenuBar(tv::TRect r) {
  auto* titleBar = new TTitleBar(r);
  TitleBar = titleBar;
  Insert(titleBar);
  r.a.y = kMenuBarRow;
  r.b.y = kMenuBarRow + 1;
  return new tv::TMenuBar(r, MainMenu());
}

tv::TView* TQvlApp::InitStatusLine(tv::TRect r) {
  return NewMainStatusLine(r);
}

tv::TDeskTop* TQvlApp::InitDeskTop(tv::TRect r) {
  r.a.y = kDeskTopTop;
  r.b.y = std::max(r.b.y - kRowsBelowDeskTop, r.a.y);
  return new tv::TDeskTop(r);
}

void TQvlApp::Idle() {
  tv::TApplication::Idle();
  if (staleTemporariesSetup_) {
    if (idledSinceRemovalDue_) RemoveDueStaleTemporaries();
    idledSinceRemovalDue_ = true;
  }
  if (ClockView != nullptr) ClockView->Update();
  if (DateView != nullptr) DateView->Update();
  ReportLatePrintFailures(services_.printer, services_.console);
}

std::optional<std::chrono::milliseconds> TQvlApp::IdleTimeout() {
  // Input is waited for only until the date or the clock shows a new text, and while a print
  // job may still fail, until it is looked at again.
  std::optional<std::chrono::milliseconds> timeout = tv::TApplication::IdleTimeout();
  auto until = [&timeout](std::chrono::milliseconds due) {
    if (!timeout || due < *timeout) timeout = due;
  };
  if (ClockView != nullptr) until(ClockView->NextChangeIn());
  if (DateView != nullptr) until(DateView->NextChangeIn());
  if (services_.printer.JobsPending()) until(kPrintJobLookInterval);
  // The frame is shown by the wait after the first idle work; the removal follows at once.
  if (staleTemporariesSetup_) until(std::chrono::milliseconds(0));
  return timeout;
}

void TQvlApp::OutOfMemory() {
  ShowError(services_, "Not Enough Memory For This Operation.");
}

}  // namespace qvl
