/*
 * Sets up the installer's screen and runs the installation inside it. The first run comes from
 * Init, later ones from the Begin command, and both go through RunInstallationOnScreen, which
 * keeps the outcome in completed_ and failure_. The runs share the Records member, so what one
 * leaves there is seen by the next. A failed run also ends the event loop.
 */
#include "install/install_app.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "config/title_bar.h"
#include "config/user_messages.h"
#include "install/completion.h"
#include "install/install_commands.h"
#include "install/screen_ui.h"
#include "tv/menus/menu_bar.h"
#include "tv/menus/status_line.h"
#include "tv/terminal/keys.h"
#include "tv/views/desktop.h"

namespace qvl {

namespace {

constexpr int kMenuBarRow = 1;
constexpr int kDeskTopTop = 2;
constexpr int kRowsBelowDeskTop = 1;

std::unique_ptr<tv::TMenu> InstallMenu() {
  return std::make_unique<tv::TMenu>(
      tv::TMenu{tv::TSubMenu("~I~nstall", tv::kbNoKey, 0,
                             {tv::TMenuItem("~B~egin", cmBegin, tv::kbF1, 0, "F1"),
                              tv::TMenuItem("E~x~it", tv::cmQuit, tv::kbF10, 0, "F10")})});
}

}  // namespace

TInstallApp::TInstallApp(platform::Services services, tv::Terminal& terminal)
    : tv::TApplication(terminal, services.clock), services_(services) {}

void TInstallApp::Init() {
  tv::TApplication::Init();
  // Without its stream types no list or record could be read; that can only come from a
  // fault in the program itself.
  if (!RegisterInstallerStreamTypes()) std::abort();
  RunInstallationOnScreen();
}

void TInstallApp::RunInstallationOnScreen() {
  ScreenUi ui(services_);
  const InstallationResult result = RunInstallation(services_.files, ui, Records);
  // Not reset by later runs: once one run has completed, this stays true even if a repeated one
  // fails.
  if (result.end == InstallationEnd::Completed) completed_ = true;
  if (result.end == InstallationEnd::Failed) {
    failure_ = result.failure;
    EndModal(tv::cmQuit);
  }
}

void TInstallApp::HandleEvent(tv::TEvent& event) {
  // The framework goes first and clears the events it uses; only commands it left over reach the
  // switch below.
  tv::TApplication::HandleEvent(event);
  if (event.what != tv::evCommand) return;
  switch (event.message.command) {
    case cmBegin:
      RunInstallationOnScreen();
      break;
    case cmReadme:
      ViewReadme(services_.files, services_.console);
      break;
    default:
      // Returns without clearing, so a command not handled here stays available to the caller.
      return;
  }
  ClearEvent(event);
}

tv::TView* TInstallApp::InitMenuBar(tv::TRect r) {
  auto* titleBar = new TTitleBar(r);
  // Insert makes the application the owner; this pointer only gives access to the view.
  TitleBar = titleBar;
  Insert(titleBar);
  r.a.y = kMenuBarRow;
  r.b.y = kMenuBarRow + 1;
  return new tv::TMenuBar(r, InstallMenu());
}

tv::TView* TInstallApp::InitStatusLine(tv::TRect r) {
  r.a.y = std::max(r.a.y, r.b.y - 1);
  return new tv::TStatusLine(
      r, {tv::TStatusDef(0, 0xFFFF,
                         {tv::TStatusItem(" ~F10~ Menu ", tv::kbF10, tv::cmMenu),
                          tv::TStatusItem(" ~Alt-F3~ Close ", tv::kbAltF3, tv::cmClose),
                          tv::TStatusItem(" ~Alt-X~ Exit ", tv::kbAltX, tv::cmQuit)})});
}

tv::TDeskTop* TInstallApp::InitDeskTop(tv::TRect r) {
  // On a 25-row screen the desktop takes rows 2 to 23, between the menu bar on row 1 and the
  // status line on row 24. The max below keeps the height from going negative on a very small
  // screen.
  r.a.y = kDeskTopTop;
  r.b.y = std::max(r.b.y - kRowsBelowDeskTop, r.a.y);
  return new tv::TDeskTop(r);
}

void TInstallApp::OutOfMemory() {
  ShowError(services_.console, "Not Enough Memory For This Operation.");
}

}  // namespace qvl
