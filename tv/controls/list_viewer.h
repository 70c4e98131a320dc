// TListViewer, a view of a list of `range` items laid out in `numCols` columns, filled top
// to bottom and then left to right from `topItem`. One item is focused: the keys, the mouse
// and the wheel move the focus, and the view scrolls to keep it in sight. A double click or
// the space bar selects the focused item (cmListItemSelected to the owner). A vertical
// scroll bar follows the focus and moves it; a horizontal one shifts the texts sideways.
// Descendants give the texts through GetText.
#pragma once

#include <string>
#include <string_view>

#include "tv/views/view.h"

namespace tv {

class TScrollBar;

class TListViewer : public TView {
 public:
  // Palette: active, inactive, focused, selected, column divider.
  static constexpr std::string_view kPalette = "\x1A\x1A\x1B\x1C\x1D";
  // Shown in the first row of an empty list.
  static constexpr std::string_view kEmptyText = "<empty>";
  static constexpr uint8_t kDividerChar = 0xB3;
  // Marks around the focused and the selected items where colours cannot tell them apart
  // (monochrome screens): focused, selected, normal, each left and right.
  static constexpr std::string_view kMarkers = "\xAF\xAE\x1A\x1B  ";

  // Either bar may be null; the bars belong to the owner, not to the viewer.
  TListViewer(const TRect& bounds, int aNumCols, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar);

  void ChangeBounds(const TRect& bounds) override;
  void Draw() override;
  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  // Shows the bars while the viewer is active and visible, hides them otherwise.
  void SetState(uint16_t aState, bool enable) override;

  // Focuses `item` and scrolls it into sight.
  virtual void FocusItem(int item);
  // FocusItem with `item` kept within the list; does nothing on an empty list.
  void FocusItemNum(int item);
  // The text of `item`, at most `maxLen` characters.
  virtual std::string GetText(int item, int maxLen);
  // True for the items drawn as selected: the focused one.
  virtual bool IsSelected(int item);
  // Tells the owner that `item` was chosen (cmListItemSelected, the viewer as infoPtr).
  virtual void SelectItem(int item);
  // A new number of items; the focus stays within the list.
  void SetRange(int aRange);

  int numCols;
  int topItem = 0;
  int focused = 0;
  int range = 0;
  TScrollBar* hScrollBar;
  TScrollBar* vScrollBar;

 private:
  // Rows per column, at least one, so that the layout never divides by zero.
  int Rows() const;
  int ColumnWidth() const;
  int ItemAt(TPoint local) const;
  void UpdateScrollSteps();
  void TrackMouse(TEvent& event);
  void HandleKey(TEvent& event);
  void ShowScrollBar(TScrollBar* bar);
};

}  // namespace tv
