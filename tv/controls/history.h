// The history button of an input line and the list it drops: THistory, the small "▐↓▌"
// button beside the line, opens a THistoryWindow (a THistoryViewer of the entries kept for
// its history identifier, most recent first) over the line on a mouse press or on the Down
// arrow while the line has the focus; the entry chosen with Enter or a double click goes into
// the line, Esc or a press outside the list leaves the line as it was. The line's text is
// recorded in the shared history store when a button of the dialog is pressed (the
// cmRecordHistory broadcast) and when the list is opened.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tv/controls/list_viewer.h"
#include "tv/views/window.h"

namespace tv {

class TInputLine;
class TScrollBar;

class THistoryViewer : public TListViewer {
 public:
  // Normal, inactive and focused entries in the history window's colours.
  static constexpr std::string_view kPalette = "\x06\x06\x07\x06\x06";

  THistoryViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                 uint16_t aHistoryId);

  TPalette GetPalette() const override;
  std::string GetText(int item, int maxLen) override;
  void HandleEvent(TEvent& event) override;
  // A double click or the space bar takes the focused entry.
  void SelectItem(int item) override;
  // The width of the longest entry.
  int HistoryWidth() const;

  uint16_t historyId;
};

class THistoryWindow : public TWindow {
 public:
  // Frame (passive, active, icons), scroll bar (page, arrows), viewer (normal, focused).
  static constexpr std::string_view kPalette = "\x13\x13\x15\x18\x19\x13\x14";

  THistoryWindow(const TRect& bounds, uint16_t historyId);

  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  // The focused entry.
  std::string GetSelection();

  THistoryViewer* viewer;
};

class THistory : public TView {
 public:
  // Arrow, sides.
  static constexpr std::string_view kPalette = "\x16\x17";
  // The sides and the arrow between them, the arrow marked for its own colour.
  static constexpr std::string_view kIcon = "\xDE~\x19~\xDD";

  // `aLink` is the input line the button serves; it must outlive the button's use.
  THistory(const TRect& bounds, TInputLine* aLink, uint16_t aHistoryId);

  void Draw() override;
  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;

  // The list's place: over the line, one column wider on each side and seven rows longer,
  // kept inside the owner.
  virtual THistoryWindow* InitHistoryWindow(const TRect& bounds);
  // Adds the text to this button's history.
  virtual void RecordHistory(std::string_view text);

  TInputLine* link;
  uint16_t historyId;

 private:
  void ShowList(TEvent& event);
};

}  // namespace tv
