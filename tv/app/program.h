// TProgram, the root of the view tree: owns the screen image and the terminal it is shown
// on, the event source, the desktop, menu bar and status line; gets events (waiting without
// using the processor and running Idle while none come), repaints the screen before it
// waits, follows terminal resizes, runs modal views and checks new views with ValidView.
//
// Construction is in two phases: construct, then call Init(), which calls the virtual
// InitMenuBar, InitStatusLine and InitDeskTop in that order.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/clock.h"
#include "tv/terminal/terminal.h"
#include "tv/views/event_source.h"
#include "tv/views/group.h"
#include "tv/views/screen_owner.h"

namespace tv {

class TDeskTop;
class TDialog;
class TWindow;

// One step of a repaint: a view's drawing (passed over when views in front cover it) or the
// shadow it casts.
struct PaintStep {
  TView* view = nullptr;
  bool shadow = false;
  bool covered = false;
};

class TProgram : public TGroup, public TScreenOwner {
 public:
  TProgram(Terminal& terminal, platform::Clock& clock);
  ~TProgram() override;

  // Builds and inserts the standard views: the desktop in front of whatever InitMenuBar
  // inserted itself, the status line in front of the desktop, the menu bar in front of both.
  void Init();
  // The menu bar for the whole extent `r`; none by default.
  virtual TView* InitMenuBar(TRect r);
  // The status line for the whole extent `r`; none by default.
  virtual TView* InitStatusLine(TRect r);
  // The desktop: by default the rows between the menu bar and the status line.
  virtual TDeskTop* InitDeskTop(TRect r);
  // Takes the screen size and mode from the terminal: at construction, and again each time
  // the terminal is started, before the first paint. Monochrome screens show no shadows.
  virtual void InitScreen();

  // Runs the event loop until cmQuit. The terminal is started by Init() and stopped when
  // the program is destroyed.
  void Run();

  // The next event; evNothing when a wake report (a signal) ended the wait, so that the
  // program can look at what woke it.
  void GetEvent(TEvent& event) override;
  void PutEvent(TEvent& event) override;
  // True when an event or a wake report is waiting (nothing blocks).
  bool EventWaiting() override;
  void HandleEvent(TEvent& event) override;
  // Runs whenever no event is waiting: brings the status line up to the current help context
  // and broadcasts cmCommandSetChanged after a change of the command set.
  virtual void Idle();
  // How long the program may wait for input before Idle is due again; none = forever.
  virtual std::optional<std::chrono::milliseconds> IdleTimeout();

  TPalette GetPalette() const override;
  // Checks a new view: null, low memory (the view is destroyed) -> OutOfMemory and null;
  // a view whose Valid(cmValid) fails is destroyed -> null. Otherwise the view itself.
  TView* ValidView(TView* view);
  virtual void OutOfMemory();
  virtual bool LowMemory();
  // ValidView, then inserts the window into the desktop; null when refused.
  TWindow* InsertWindow(TWindow* window);
  // ValidView, fills the dialog from `data`, runs it on the desktop, copies its data back
  // into `data` unless cancelled and destroys it. cmCancel when the dialog was refused.
  uint16_t ExecuteDialog(TDialog* dialog, std::span<uint8_t> data = {});

  // Screen.
  const ScreenImage& Screen() const { return screen_; }
  Terminal& terminal() { return terminal_; }
  platform::Clock& clock() { return clock_; }
  ScreenMode Mode() const override { return mode_; }
  // Marks the screen, or an area of it, as needing a repaint (changes made while painting
  // need none).
  void Invalidate() override {
    if (!painting_) repaintAll_ = true;
  }
  void InvalidateArea(const TRect& area) override;
  void InvalidateCursor() override { cursorMoved_ = true; }
  // Repaints what was marked, or everything when `force`, and shows it when something was.
  void Repaint(bool force = false);
  // Follows a new terminal size.
  void ScreenResized(int width, int height);
  // True while the view tree is being painted; Write* calls go to the screen only then.
  bool Painting() const override { return painting_; }
  ScreenImage& PaintTarget() override { return screen_; }
  std::span<const TRect> PaintAreas() const override { return paintAreas_; }
  const TView* RootView() const override { return this; }
  // The desktop, or the program itself when it has none.
  TGroup* ModalHost() override;

  static TProgram* application;
  static TDeskTop* deskTop;
  static TView* menuBar;
  static TView* statusLine;

 protected:
  // Starts the terminal unless it runs, and stops it unless it is stopped.
  void StartScreen();
  void StopScreen();

 private:
  // Wake: a wake report, which ends GetEvent at once with no event.
  enum class InputResult { None, Consumed, Event, Wake };
  InputResult TakeInput(std::optional<std::chrono::milliseconds> timeout, TEvent& event);
  // Paints the views that reach into the areas, within them, in the order a full paint does.
  void PaintTree(std::vector<TRect> areas);
  void PlaceCursor();
  // Puts the menu bar, desktop and status line back on the rows Init gave them, counted from
  // the top and the bottom of the screen (grow modes alone lose rows once a tiny screen has
  // clamped the views' sizes).
  void LayOutStandardViews();

  Terminal& terminal_;
  platform::Clock& clock_;
  TEventSource eventSource_;
  ScreenImage screen_;
  ScreenMode mode_ = ScreenMode::Color;
  TEvent pending_;
  // What needs a repaint: everything, or the areas marked since the last one.
  bool repaintAll_ = true;
  std::vector<TRect> dirtyAreas_;
  bool cursorMoved_ = false;
  std::vector<TRect> paintAreas_;
  std::vector<PaintStep> paintSteps_;  // kept from one repaint to the next
  bool painting_ = false;
  bool screenStarted_ = false;
  // The standard rows as Init laid them out.
  bool layoutKnown_ = false;
  int menuBarTop_ = 0;
  int menuBarHeight_ = 0;
  int statusLineHeight_ = 0;
  int deskTopTop_ = 0;
  int deskTopBottomGap_ = 0;
};

}  // namespace tv
