#include "shell/qvl_app.h"

#include <algorithm>
#include <cstdlib>

#include "config/boot_drive_dialog.h"
#include "config/config_selection.h"
#include "config/title_bar.h"
#include "config/user_messages.h"
#include "shell/commands.h"
#include "shell/editor_pool.h"
#include "shell/editor_windows.h"
#include "shell/main_menu.h"
#include "shell/main_status_line.h"
#include "shell/printing.h"
#include "shell/setup_options_dialog.h"
#include "shell/shutdown.h"
#include "shell/startup.h"
#include "shell/view_or_print.h"
#include "sysinfo/cmos_dialog.h"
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
  // The machine is examined before the screen changes. The partition total stays 0 until
  // the hard disks' partition tables are scanned.
  const ExaminationErrors examined = ExamineMachine(services_.files, services_.machineProbe, 0);
  tv::TApplication::Init();
  ReportExaminationFailures(services_, examined);
  BringStateAndRootFilesUpToDate(*this);
  DisableEditingCommands();
  DisableCmosWithoutCmos(services_);
  SetUpClipboard();
  SelectConfiguration();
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

void TQvlApp::Done() {
  if (shutDown_) return;
  shutDown_ = true;
  RestoreProtection(*this);
}

void TQvlApp::GetEvent(tv::TEvent& event) {
  tv::TApplication::GetEvent(event);
  // Only the left button alone works; right-button and two-button presses are ignored.
  if (event.what == tv::evMouseDown && event.mouse.buttons != tv::mbLeft) {
    event.what = tv::evNothing;
  }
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
    case cmSysInfo:
      ReportRecordFileProblem(services_, ShowSystemInformation(services_.files));
      break;
    case cmCmosValues:
      ReportRecordFileProblem(services_, ShowCmosInformation(services_.files));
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

void TQvlApp::Idle() {
  tv::TApplication::Idle();
  ReportLatePrintFailures(services_.printer, services_.console);
}

std::optional<std::chrono::milliseconds> TQvlApp::IdleTimeout() {
  const std::optional<std::chrono::milliseconds> framework = tv::TApplication::IdleTimeout();
  if (!services_.printer.JobsPending()) return framework;
  return framework ? std::min(*framework, kPrintJobLookInterval) : kPrintJobLookInterval;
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

void TQvlApp::OutOfMemory() {
  ShowError(services_, "Not Enough Memory For This Operation.");
}

}  // namespace qvl
