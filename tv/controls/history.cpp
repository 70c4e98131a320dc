/*
 * Drops a list of earlier texts over an input line and puts the chosen one into it. THistory
 * records the line's text, builds a THistoryWindow and runs it modally in the owner; the viewer
 * inside ends that loop with cmOK or cmCancel. The window must live until the selection has been
 * read, and only then is it destroyed. The entries come from the shared store, under historyId.
 */
#include "tv/controls/history.h"

#include <algorithm>

#include "tv/controls/history_list.h"
#include "tv/controls/input_line.h"
#include "tv/controls/scroll_bar.h"
#include "tv/terminal/draw_buffer.h"
#include "tv/views/group.h"

namespace tv {

namespace {

// Ctrl+X is the Down arrow of the WordStar keys the framework's lines follow.
bool IsDownKey(KeyCode code) {
  return code == kbDown || code == CtrlKey('X');
}

}  // namespace

THistoryViewer::THistoryViewer(const TRect& bounds, TScrollBar* aHScrollBar,
                               TScrollBar* aVScrollBar, uint16_t aHistoryId)
    : TListViewer(bounds, 1, aHScrollBar, aVScrollBar), historyId(aHistoryId) {
  // The count is taken once, here, so the store must be up to date before the viewer is built.
  SetRange(static_cast<int>(HistoryCount(historyId)));
  // Entry 0 is the line's own text, recorded as the list opened: the one before it is
  // the likelier choice.
  if (range > 1) FocusItem(1);
  if (hScrollBar != nullptr) hScrollBar->SetRange(0, HistoryWidth() - size.x + 3);
}

TPalette THistoryViewer::GetPalette() const {
  return TPalette(kPalette);
}

std::string THistoryViewer::GetText(int item, int maxLen) {
  if (item < 0 || maxLen <= 0) return {};
  return HistoryStr(historyId, static_cast<size_t>(item)).substr(0, static_cast<size_t>(maxLen));
}

int THistoryViewer::HistoryWidth() const {
  size_t width = 0;
  for (const std::string& entry : SharedHistory().Entries(historyId)) {
    width = std::max(width, entry.size());
  }
  return static_cast<int>(width);
}

void THistoryViewer::SelectItem(int) {
  EndModal(cmOK);
}

void THistoryViewer::HandleEvent(TEvent& event) {
  // Enter and Esc are taken before the base class sees them, as they end the modal loop.
  if (event.what == evKeyDown && event.keyDown.keyCode == kbEnter) {
    EndModal(cmOK);
    ClearEvent(event);
  } else if ((event.what == evKeyDown && event.keyDown.keyCode == kbEsc) ||
             (event.what == evCommand && event.message.command == cmCancel)) {
    EndModal(cmCancel);
    ClearEvent(event);
  } else {
    TListViewer::HandleEvent(event);
  }
}

THistoryWindow::THistoryWindow(const TRect& bounds, uint16_t historyId)
    : TWindow(bounds, "", wnNoNumber) {
  flags = wfClose;
  TRect inside = GetExtent();
  inside.Grow(-1, -1);
  // The scroll bars come first because the viewer's constructor takes them and sets the horizontal
  // one's range.
  TScrollBar* hBar = StandardScrollBar(*this, sbHorizontal | sbHandleKeyboard);
  TScrollBar* vBar = StandardScrollBar(*this, sbVertical | sbHandleKeyboard);
  viewer = new THistoryViewer(inside, hBar, vBar, historyId);
  Insert(viewer);
  viewer->Select();
}

TPalette THistoryWindow::GetPalette() const {
  return TPalette(kPalette);
}

void THistoryWindow::HandleEvent(TEvent& event) {
  // A press outside the dropped list puts it away, as the user would expect of a list that
  // covers part of the dialog.
  if (event.what == evMouseDown && (state & sfModal) != 0 && !MouseInView(event.mouse.where)) {
    EndModal(cmCancel);
    ClearEvent(event);
    return;
  }
  TWindow::HandleEvent(event);
}

std::string THistoryWindow::GetSelection() {
  return viewer->GetText(viewer->focused, TInputLine::kLongestText);
}

THistory::THistory(const TRect& bounds, TInputLine* aLink, uint16_t aHistoryId)
    : TView(bounds), link(aLink), historyId(aHistoryId) {
  // The Down arrow belongs to the focused line first; this view gets it afterwards, if the line
  // left it.
  options |= ofPostProcess;
  eventMask |= evBroadcast;
}

TPalette THistory::GetPalette() const {
  return TPalette(kPalette);
}

void THistory::Draw() {
  TDrawBuffer buffer;
  buffer.MoveCStr(0, kIcon, GetColor(0x0102));
  WriteLine(0, 0, size.x, size.y, buffer);
}

void THistory::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  // Everything below uses the line, so a button without one does nothing more.
  if (link == nullptr) return;
  const bool wantsList =
      event.what == evMouseDown || (event.what == evKeyDown && IsDownKey(event.keyDown.keyCode) &&
                                    (link->state & sfFocused) != 0);
  if (wantsList) {
    ShowList(event);
  } else if (event.what == evBroadcast && event.message.command == cmRecordHistory) {
    // The broadcast is not cleared, so the other history buttons of the dialog can record their
    // lines too.
    RecordHistory(link->text());
  }
}

THistoryWindow* THistory::InitHistoryWindow(const TRect& bounds) {
  auto* window = new THistoryWindow(bounds, historyId);
  window->helpCtx = link->helpCtx;
  return window;
}

void THistory::RecordHistory(std::string_view text) {
  HistoryAdd(historyId, text);
}

void THistory::ShowList(TEvent& event) {
  ClearEvent(event);
  if (owner == nullptr || !link->Focus()) return;
  // Has to come before the window is built, as the viewer counts on the line's own text being
  // entry 0.
  RecordHistory(link->text());
  TRect bounds = link->GetBounds();
  bounds.a.x--;
  bounds.b.x++;
  bounds.a.y--;
  bounds.b.y += 7;
  // A line at (10,5)-(30,6) gives (9,4)-(31,13) before the clipping and ends at row 12 after it.
  // Taking the last row off after clipping keeps the list clear of the owner's bottom row.
  bounds.Intersect(owner->GetExtent());
  bounds.b.y--;
  THistoryWindow* window = InitHistoryWindow(bounds);
  // InitHistoryWindow is virtual, and an override may return no window.
  if (window == nullptr) return;
  const uint16_t result = owner->ExecView(window);
  // With an empty list there is nothing to take, so even cmOK leaves the line alone.
  if (result == cmOK && window->viewer->range > 0) link->SetText(window->GetSelection());
  Destroy(window);
}

}  // namespace tv
