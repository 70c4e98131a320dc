/*
 * Runs the terminal's event loop and paints the tree of views. The constructor sizes the program
 * to the terminal, Init builds the standard views and starts the screen, and GetEvent then turns
 * input into events. A change marks an area, and GetEvent repaints once no input is left, so
 * several changes go out as one frame. A repaint draws the visible views from back to front into
 * an image, shows it and then places the cursor. Layout, event handling and dialogs share the
 * static view pointers.
 */
#include "tv/app/program.h"

#include <algorithm>
#include <utility>

#include "tv/app/application_palettes.h"
#include "tv/dialogs/dialog.h"
#include "tv/menus/status_line.h"
#include "tv/views/desktop.h"
#include "tv/views/window.h"

namespace tv {

TProgram* TProgram::application = nullptr;
TDeskTop* TProgram::deskTop = nullptr;
TView* TProgram::menuBar = nullptr;
TView* TProgram::statusLine = nullptr;

namespace {

using std::chrono::milliseconds;

// No value means no limit, so the other one wins: none and 50 ms give 50 ms, 20 ms and 50 ms give
// 20 ms.
std::optional<milliseconds> Earliest(std::optional<milliseconds> a, std::optional<milliseconds> b) {
  if (!a) return b;
  if (!b) return a;
  return std::min(*a, *b);
}

}  // namespace

TProgram::TProgram(Terminal& terminal, platform::Clock& clock)
    : TGroup(TRect(0, 0, std::max(terminal.Width(), 0), std::max(terminal.Height(), 0))),
      terminal_(terminal),
      clock_(clock),
      eventSource_(clock) {
  application = this;
  TScreenOwner::instance = this;
  deskTop = nullptr;
  menuBar = nullptr;
  statusLine = nullptr;
  theTopView = nullptr;
  ResetCommands();
  // The program has no owner to show or focus it, so it starts with these states set. Without
  // sfVisible, CollectPaintSteps would stop at the root and nothing would be painted.
  state = sfVisible | sfSelected | sfFocused | sfModal | sfExposed;
  options = 0;
  InitScreen();
}

TProgram::~TProgram() {
  StopScreen();
  if (application == this) application = nullptr;
  if (TScreenOwner::instance == this) TScreenOwner::instance = nullptr;
  deskTop = nullptr;
  menuBar = nullptr;
  statusLine = nullptr;
  theTopView = nullptr;
}

void TProgram::InitScreen() {
  mode_ = terminal_.Mode();
  // A monochrome screen has no dim colour for shadows: they would only turn the text under
  // them bold.
  ShadowSize = mode_ == ScreenMode::Monochrome ? TPoint{0, 0} : TPoint{2, 1};
  screen_.Resize(size.x, size.y);
}

void TProgram::StartScreen() {
  if (screenStarted_) return;
  terminal_.Start();
  screenStarted_ = true;
  // A terminal may learn its colours only when it starts (from its terminal type), so the
  // mode, and with it the palette, is taken again before anything is painted.
  InitScreen();
  // The first frame goes out when the program first waits, with whatever start-up put in
  // front of the desktop by then: one frame instead of a bare desktop followed by another.
  repaintAll_ = true;
}

void TProgram::StopScreen() {
  if (!screenStarted_) return;
  terminal_.Stop();
  screenStarted_ = false;
}

void TProgram::Init() {
  const TRect extent = GetExtent();
  // The bars are made and stored before the desktop, because InitDeskTop reads their bounds
  // through the static pointers.
  TView* newMenuBar = InitMenuBar(extent);
  TView* newStatusLine = InitStatusLine(extent);
  menuBar = newMenuBar;
  statusLine = newStatusLine;
  TDeskTop* newDeskTop = InitDeskTop(extent);
  deskTop = newDeskTop;
  if (newDeskTop != nullptr && newDeskTop->owner == nullptr) Insert(newDeskTop);
  if (newStatusLine != nullptr && newStatusLine->owner == nullptr) Insert(newStatusLine);
  if (newMenuBar != nullptr && newMenuBar->owner == nullptr) Insert(newMenuBar);
  if (menuBar != nullptr) {
    menuBarTop_ = menuBar->origin.y;
    menuBarHeight_ = menuBar->size.y;
  }
  if (statusLine != nullptr) statusLineHeight_ = statusLine->size.y;
  // Kept as distances from the edges for LayOutStandardViews. On 25 rows with one row each for
  // menu and status line, the desktop has 23 rows from row 1: top 1, gap 25 - (1 + 23) = 1.
  if (deskTop != nullptr) {
    deskTopTop_ = deskTop->origin.y;
    deskTopBottomGap_ = size.y - (deskTop->origin.y + deskTop->size.y);
  }
  layoutKnown_ = true;
  StartScreen();
}

TView* TProgram::InitMenuBar(TRect) {
  return nullptr;
}

TView* TProgram::InitStatusLine(TRect) {
  return nullptr;
}

TDeskTop* TProgram::InitDeskTop(TRect r) {
  if (menuBar != nullptr) r.a.y = std::max(r.a.y, menuBar->GetBounds().b.y);
  if (statusLine != nullptr) r.b.y = std::min(r.b.y, statusLine->GetBounds().a.y);
  r.b.y = std::max(r.b.y, r.a.y);
  return new TDeskTop(r);
}

void TProgram::Run() {
  Execute();
}

// Events.

TProgram::InputResult TProgram::TakeInput(std::optional<milliseconds> timeout, TEvent& event) {
  // Consumed means input that gave no event, such as a resize, so callers ask again; None means
  // that the time ran out.
  const std::optional<TerminalInput> input = terminal_.Wait(timeout);
  if (!input) return InputResult::None;
  if (input->kind == TerminalInput::Kind::Wake) return InputResult::Wake;
  if (input->kind == TerminalInput::Kind::Resize) {
    ScreenResized(terminal_.Width(), terminal_.Height());
    return InputResult::Consumed;
  }
  return eventSource_.Translate(*input, event) ? InputResult::Event : InputResult::Consumed;
}

// Tries the event put back first, then input that is there already, then auto-repeat; when these
// give nothing it idles, repaints and waits. A wake-up returns with the event still empty, which
// hands control back to the caller.
void TProgram::GetEvent(TEvent& event) {
  event = TEvent();
  for (;;) {
    if (pending_.what != evNothing) {
      event = pending_;
      pending_ = TEvent();
      break;
    }
    InputResult result;
    do {
      result = TakeInput(milliseconds(0), event);
    } while (result == InputResult::Consumed);
    if (result == InputResult::Event || result == InputResult::Wake) break;
    if (eventSource_.TakeAutoEvent(event)) break;

    Idle();
    // Idle may have put an event back; waiting now would hold it up until the next input.
    if (pending_.what != evNothing) continue;
    Repaint();
    const auto timeout = Earliest(IdleTimeout(), eventSource_.AutoRepeatTimeout());
    result = TakeInput(timeout, event);
    if (result == InputResult::Event || result == InputResult::Wake) break;
    if (eventSource_.TakeAutoEvent(event)) break;
  }
  // The status line gets keys and clicks before the caller does and may change the event. A click
  // counts only when the status line is the first view found under the mouse.
  if (statusLine != nullptr) {
    const bool onStatusLine =
        (event.what & evMouseDown) != 0 &&
        FirstThat([&](TView* view) { return view->ContainsMouse(event); }) == statusLine;
    if ((event.what & evKeyDown) != 0 || onStatusLine) statusLine->HandleEvent(event);
  }
}

// There is one slot: a second event put back before the next GetEvent replaces the first.
void TProgram::PutEvent(TEvent& event) {
  pending_ = event;
}

// Looking takes the input from the terminal, so an event found is kept in pending_ for the next
// GetEvent. A wake-up counts as waiting but leaves nothing there.
bool TProgram::EventWaiting() {
  if (pending_.what != evNothing) return true;
  TEvent event;
  InputResult result;
  do {
    result = TakeInput(milliseconds(0), event);
  } while (result == InputResult::Consumed);
  if (result == InputResult::Wake) return true;
  if (result == InputResult::Event || eventSource_.TakeAutoEvent(event)) {
    pending_ = event;
    return true;
  }
  return false;
}

void TProgram::HandleEvent(TEvent& event) {
  if (event.what == evKeyDown) {
    const KeyCode code = event.keyDown.keyCode;
    // Alt+1 .. Alt+9 are 0x7800 .. 0x8000.
    if ((code & 0xFF) == 0 && code >= kbAlt1 && code <= kbAlt1 + 8 * 0x100) {
      TEvent select = TEvent::Broadcast(cmSelectWindowNum);
      // For Alt+3, 0x7A00 - 0x7800 = 0x200, which shifts down to 2 and gives window 3.
      select.message.infoLong = ((code - kbAlt1) >> 8) + 1;
      if (deskTop != nullptr) deskTop->HandleEvent(select);
      // A cleared broadcast means that a window took it, and the key is used up. Otherwise the key
      // goes on to the group.
      if (select.what == evNothing) ClearEvent(event);
    }
  }
  TGroup::HandleEvent(event);
  // Comes after the group, so a view can use up the command first and keep the program running.
  if (event.what == evCommand && event.message.command == cmQuit) {
    EndModal(cmQuit);
    ClearEvent(event);
  }
}

void TProgram::Idle() {
  if (auto* line = dynamic_cast<TStatusLine*>(statusLine)) line->Update();
  if (commandSetChanged) {
    // Cleared before the broadcast, so a change made by a receiver is not lost but sent at the
    // next idle.
    commandSetChanged = false;
    Message(this, evBroadcast, cmCommandSetChanged, nullptr);
  }
}

std::optional<milliseconds> TProgram::IdleTimeout() {
  return std::nullopt;
}

// Palette, memory and new views.

TPalette TProgram::GetPalette() const {
  return AppPaletteFor(mode_);
}

// Takes charge of the view: a refused one is destroyed here, so a caller that gets nullptr must
// not touch it again.
TView* TProgram::ValidView(TView* view) {
  if (view == nullptr) {
    OutOfMemory();
    return nullptr;
  }
  if (LowMemory()) {
    Destroy(view);
    OutOfMemory();
    return nullptr;
  }
  if (!view->Valid(cmValid)) {
    Destroy(view);
    return nullptr;
  }
  return view;
}

void TProgram::OutOfMemory() {}

bool TProgram::LowMemory() {
  return false;
}

TWindow* TProgram::InsertWindow(TWindow* window) {
  if (ValidView(window) == nullptr) return nullptr;
  if (deskTop != nullptr) {
    deskTop->Insert(window);
  } else {
    Insert(window);
  }
  return window;
}

TGroup* TProgram::ModalHost() {
  if (deskTop != nullptr) return deskTop;
  return this;
}

// The dialog is destroyed before returning, so its data is read first, and not at all after
// cmCancel. A dialog refused by ValidView counts as cancelled.
uint16_t TProgram::ExecuteDialog(TDialog* dialog, std::span<uint8_t> data) {
  if (ValidView(dialog) == nullptr) return cmCancel;
  if (!data.empty()) dialog->SetData(data);
  const uint16_t result = ModalHost()->ExecView(dialog);
  if (result != cmCancel && !data.empty()) dialog->GetData(data);
  Destroy(dialog);
  return result;
}

// Screen.

namespace {

// A view's rectangle on the screen.
TRect GlobalBounds(const TView& view) {
  const TPoint origin = view.MakeGlobal({0, 0});
  return TRect(origin, origin + view.size);
}

bool Reaches(const TRect& rect, std::span<const TRect> areas) {
  return std::any_of(areas.begin(), areas.end(),
                     [&](const TRect& area) { return area.Overlaps(rect); });
}

// Turns the cells of a view's shadow to the shadow attribute, within the owner's clip and the
// areas being painted. The shadow is the two strips the view, moved by the shadow's size,
// leaves uncovered: right of it and below it.
void PaintShadow(const TView& view, ScreenImage& screen, std::span<const TRect> areas) {
  const TRect bounds = GlobalBounds(view);
  TRect clip(0, 0, screen.width, screen.height);
  if (view.owner != nullptr) clip.Intersect(view.owner->GlobalClip());
  // For a view from (10, 5) to (30, 15) and a shadow of 2, 1, the right strip is (30, 6) to (32,
  // 16) and the lower one (12, 15) to (30, 16): the corner belongs to the right strip. The max
  // calls matter for a view narrower or lower than its shadow's offset. A shadow size of 0, 0
  // leaves both strips empty.
  const TRect strips[] = {
      TRect(std::max(bounds.b.x, bounds.a.x + ShadowSize.x), bounds.a.y + ShadowSize.y,
            bounds.b.x + ShadowSize.x, bounds.b.y + ShadowSize.y),
      TRect(bounds.a.x + ShadowSize.x, std::max(bounds.b.y, bounds.a.y + ShadowSize.y),
            std::max(bounds.b.x, bounds.a.x + ShadowSize.x), bounds.b.y + ShadowSize.y)};
  for (TRect strip : strips) {
    strip.Intersect(clip);
    if (strip.IsEmpty()) continue;
    for (TRect area : areas) {
      area.Intersect(strip);
      for (int y = area.a.y; y < area.b.y; ++y) {
        for (int x = area.a.x; x < area.b.x; ++x) screen.At(x, y).attr = ShadowAttr;
      }
    }
  }
}

// Collects, back to front, the views that reach into the areas and the shadows of the visible
// views after each: the order of painting.
void CollectPaintSteps(TView* view, std::span<const TRect> areas, std::vector<PaintStep>& steps) {
  if ((view->state & sfVisible) == 0 || !Reaches(GlobalBounds(*view), areas)) return;
  steps.push_back({view, false, false});
  if (TGroup* group = view->AsGroup()) {
    const std::vector<TView*>& subViews = group->SubViews();
    for (auto it = subViews.rbegin(); it != subViews.rend(); ++it) {
      CollectPaintSteps(*it, areas, steps);
      // Tested outside the recursive call, since a view can miss the areas while its shadow
      // reaches into them.
      if (((*it)->state & (sfVisible | sfShadow)) == (sfVisible | sfShadow)) {
        steps.push_back({*it, true, false});
      }
    }
  }
}

// Marks the views whose part in every area lies wholly under one opaque view painted after
// them: what they would draw there is drawn over.
void PassOverCovered(std::vector<PaintStep>& steps, std::span<const TRect> areas) {
  std::vector<TRect> opaque;
  // Goes from front to back, so `opaque` holds just views painted after this one. These include a
  // group's own subviews: a group wholly under an opaque subview is passed over.
  for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
    if (it->shadow) continue;
    const TRect clip = it->view->GlobalClip();
    it->covered = std::all_of(areas.begin(), areas.end(), [&](TRect area) {
      area.Intersect(clip);
      return area.IsEmpty() || std::any_of(opaque.begin(), opaque.end(), [&](const TRect& front) {
               return front.Contains(area);
             });
    });
    if (it->view->Opaque() && !clip.IsEmpty()) opaque.push_back(clip);
  }
}

// True when a visible view in front of `view` (at any level) covers the global point.
bool Covered(const TView* view, TPoint where) {
  for (; view->owner != nullptr; view = view->owner) {
    // SubViews is ordered front first, so the siblings before the view are those in front of it;
    // the climb repeats this for each owner.
    for (TView* sibling : view->owner->SubViews()) {
      if (sibling == view) break;
      if ((sibling->state & sfVisible) == 0) continue;
      const TRect bounds(sibling->MakeGlobal({0, 0}), sibling->MakeGlobal(sibling->size));
      if (bounds.Contains(where)) return true;
    }
  }
  return false;
}

}  // namespace

void TProgram::InvalidateArea(const TRect& area) {
  // A few areas are kept apart (a view and the indicator and scroll bar it moves); past
  // that, one rectangle around them all is cheaper to paint than to keep track of.
  constexpr size_t kMostAreas = 4;
  if (painting_ || repaintAll_) return;
  TRect marked = area;
  marked.Intersect(TRect(0, 0, screen_.width, screen_.height));
  if (marked.IsEmpty()) return;
  for (const TRect& other : dirtyAreas_) {
    if (other.Contains(marked)) return;
  }
  std::erase_if(dirtyAreas_, [&](const TRect& other) { return marked.Contains(other); });
  // A fifth separate area merges them all: four corners and a cell in the middle become one
  // rectangle, the whole screen.
  if (dirtyAreas_.size() == kMostAreas) {
    for (const TRect& other : dirtyAreas_) marked.Union(other);
    dirtyAreas_.clear();
  }
  dirtyAreas_.push_back(marked);
}

void TProgram::PaintTree(std::vector<TRect> areas) {
  // While this is set InvalidateArea returns at once, so drawing marks no new areas.
  painting_ = true;
  ++paintPasses;
  paintAreas_ = std::move(areas);
  for (const TRect& area : paintAreas_) {
    for (int y = area.a.y; y < area.b.y; ++y) {
      std::fill_n(&screen_.At(area.a.x, y), area.b.x - area.a.x, Cell{' ', 0x07});
    }
  }
  paintSteps_.clear();
  CollectPaintSteps(this, paintAreas_, paintSteps_);
  PassOverCovered(paintSteps_, paintAreas_);
  for (const PaintStep& step : paintSteps_) {
    if (step.shadow) {
      PaintShadow(*step.view, screen_, paintAreas_);
    } else if (!step.covered) {
      step.view->Draw();
    }
  }
  paintAreas_.clear();
  painting_ = false;
}

void TProgram::PlaceCursor() {
  TView* focused = this;
  while (TGroup* group = focused->AsGroup()) {
    if (group->current == nullptr) break;
    focused = group->current;
  }
  bool visible = false;
  TPoint where;
  const uint16_t wanted = sfVisible | sfCursorVis | sfFocused;
  if (focused != this && (focused->state & wanted) == wanted) {
    where = focused->MakeGlobal(focused->cursor);
    visible = focused->GetClipRect().Contains(focused->cursor) && !Covered(focused, where) &&
              where.x < screen_.width && where.y < screen_.height;
  }
  terminal_.SetCursor(visible ? where.x : 0, visible ? where.y : 0, visible,
                      (focused->state & sfCursorIns) != 0);
}

void TProgram::Repaint(bool force) {
  // Reset at the start, since both ways out place the cursor when it has moved.
  const bool cursorMoved = std::exchange(cursorMoved_, false);
  if (!force && !repaintAll_ && dirtyAreas_.empty()) {
    if (cursorMoved) PlaceCursor();
    return;
  }
  std::vector<TRect> areas;
  if (force || repaintAll_) {
    areas.push_back(TRect(0, 0, screen_.width, screen_.height));
  } else {
    areas.swap(dirtyAreas_);
  }
  repaintAll_ = false;
  dirtyAreas_.clear();
  PaintTree(std::move(areas));
  terminal_.Show(screen_);
  PlaceCursor();
}

void TProgram::ScreenResized(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  // The image is resized before the views, so that areas they mark are clipped to the new size.
  screen_.Resize(width, height);
  ChangeBounds(TRect(0, 0, width, height));
  LayOutStandardViews();
  Invalidate();
}

// Puts the standard views back at their recorded distances: going from 25 to 50 rows, a one-row
// status line moves to row 49, and a desktop with top 1 and gap 1 takes rows 1 to 48. A view no
// longer in the program is left alone.
void TProgram::LayOutStandardViews() {
  if (!layoutKnown_) return;
  auto rows = [this](int top, int bottom) {
    // The bottom is clamped to the top already clamped, so a screen with too few rows gives an
    // empty rectangle, not one turned upside down.
    top = std::clamp(top, 0, size.y);
    return TRect(0, top, size.x, std::clamp(bottom, top, size.y));
  };
  if (menuBar != nullptr && Contains(menuBar)) {
    menuBar->ChangeBounds(rows(menuBarTop_, menuBarTop_ + menuBarHeight_));
  }
  if (statusLine != nullptr && Contains(statusLine)) {
    statusLine->ChangeBounds(rows(size.y - statusLineHeight_, size.y));
  }
  if (deskTop != nullptr && Contains(deskTop)) {
    deskTop->ChangeBounds(rows(deskTopTop_, size.y - deskTopBottomGap_));
  }
}

}  // namespace tv
