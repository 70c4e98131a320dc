/*
 * Carries out the installation's user interface with the framework's dialogs and windows.
 * Questions and errors are passed to free functions, while the progress and message windows are
 * wrapped in objects that show the window when made and remove it when destroyed. Since no event
 * loop runs meanwhile, each of these steps repaints the screen itself through ShowScreenNow.
 */
#include "install/screen_ui.h"

#include "config/user_messages.h"
#include "install/completion.h"
#include "install/introduction_dialog.h"
#include "install/message_window.h"
#include "install/options_dialog.h"
#include "install/progress_window.h"
#include "tv/app/program.h"

namespace qvl {

namespace {

// The bytes copied change with every block; the screen follows at most every 40 ms, which
// the eye cannot tell from every block and which costs the copy nothing to speak of.
constexpr std::chrono::milliseconds kFigureInterval(40);

// The window may be null when there is no desktop; the calls then change nothing and the copy goes
// on without a display.
class ShownProgress : public CopyProgress {
 public:
  ShownProgress(TInstallProgressWindow* window, platform::Clock& clock)
      : window_(window), clock_(clock) {
    Show();
  }
  ~ShownProgress() override {
    if (window_ != nullptr) tv::Destroy(window_);
    // Repainted after the window is gone, so that what lay beneath it appears.
    ShowScreenNow();
  }

  void StartFile(uint16_t number, std::string_view sourceName,
                 std::string_view targetPath) override {
    if (window_ == nullptr) return;
    window_->StartFile(number, sourceName, targetPath);
    // A new file is shown at once, whatever the interval, and starts the interval afresh.
    Show();
  }
  void BytesCopied(uint32_t total) override {
    if (window_ == nullptr) return;
    window_->BytesCopied(total);
    // The window's text is already up to date; only the repaint is held back. With calls 10, 30
    // and 45 ms after the last repaint, the third one paints.
    if (clock_.Ticks() - shown_ >= kFigureInterval) Show();
  }

 private:
  void Show() {
    ShowScreenNow();
    // Read after the repaint, so the time spent painting does not count towards the interval.
    shown_ = clock_.Ticks();
  }

  TInstallProgressWindow* window_;
  platform::Clock& clock_;
  std::chrono::steady_clock::time_point shown_;
};

class ShownMessage : public OpenedWindow {
 public:
  explicit ShownMessage(tv::TWindow* window) : window_(window) { ShowScreenNow(); }
  ~ShownMessage() override {
    CloseMessageWindow(window_);
    ShowScreenNow();
  }

 private:
  tv::TWindow* window_;
};

}  // namespace

void ShowScreenNow() {
  if (tv::TProgram::application != nullptr) tv::TProgram::application->Repaint();
}

uint16_t ScreenUi::RunIntroduction() {
  // The qualifier is needed: inside the class the bare name means this method, which would call
  // itself without end. The same holds for the other forwarding methods.
  return qvl::RunIntroduction();
}

uint16_t ScreenUi::ChangeInstallOptions(TSetupRecord& setup) {
  return qvl::ChangeInstallOptions(setup, services_.console);
}

void ScreenUi::ShowError(std::string_view text) {
  qvl::ShowError(services_.console, text);
}

std::unique_ptr<CopyProgress> ScreenUi::OpenCopyProgress(const TInstallConfig& config) {
  TInstallProgressWindow* window = nullptr;
  if (tv::TProgram::application != nullptr && tv::TProgram::deskTop != nullptr) {
    window = static_cast<TInstallProgressWindow*>(
        tv::TProgram::application->InsertWindow(new TInstallProgressWindow(config)));
  }
  return std::make_unique<ShownProgress>(window, services_.clock);
}

std::unique_ptr<OpenedWindow> ScreenUi::OpenMessageWindow(std::string_view text) {
  return std::make_unique<ShownMessage>(qvl::OpenMessageWindow(text));
}

void ScreenUi::Pause(std::chrono::milliseconds duration) {
  // Nothing repaints during the wait, so pending changes must be shown before it begins.
  ShowScreenNow();
  services_.machine.Wait(duration);
}

void ScreenUi::ShowCompletion() {
  qvl::ShowCompletion();
}

}  // namespace qvl
