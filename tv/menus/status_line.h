// TStatusLine, the bottom row: the keys of the status definition whose help-context range
// holds the current help context, each drawn as " text " with "~" marking its key name,
// greyed while its command is disabled, then an optional hint. Items without text are not
// shown but their keys still work. Keys (before any view sees them) and clicks on items
// become their commands.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tv/views/view.h"

namespace tv {

struct TStatusItem {
  TStatusItem(std::string_view text, KeyCode keyCode, uint16_t command)
      : text(text), keyCode(keyCode), command(command) {}

  bool IsShown() const { return !text.empty(); }

  std::string text;  // empty for a hidden key
  KeyCode keyCode = kbNoKey;
  uint16_t command = 0;
};

// The items shown while the help context lies in min..max (both included).
struct TStatusDef {
  TStatusDef(uint16_t min, uint16_t max, std::initializer_list<TStatusItem> items)
      : min(min), max(max), items(items) {}
  TStatusDef(uint16_t min, uint16_t max, std::vector<TStatusItem> items)
      : min(min), max(max), items(std::move(items)) {}

  bool Covers(uint16_t helpCtx) const { return helpCtx >= min && helpCtx <= max; }

  uint16_t min = 0;
  uint16_t max = 0;
  std::vector<TStatusItem> items;
};

class TStatusLine : public TView {
 public:
  // Normal, disabled, key name; then the same for the item pressed with the mouse.
  static constexpr std::string_view kPalette = "\x02\x03\x04\x05\x06\x07";
  // Between the last item and the hint.
  static constexpr std::string_view kHintSeparator = "\xB3 ";

  // The first definition that covers a context is the one used.
  TStatusLine(const TRect& bounds, std::vector<TStatusDef> defs);

  void Draw() override;
  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  // The text shown after the items for `helpCtx`; none by default.
  virtual std::string Hint(uint16_t helpCtx);
  // Follows the help context of the modal view (the program's while none runs): chooses
  // the definition again and redraws when it changed. The program calls it when idle.
  void Update();

  // The items of the chosen definition; empty when no definition covers the context.
  const std::vector<TStatusItem>& Items() const;
  uint16_t ShownContext() const { return shownContext_; }
  const std::vector<TStatusDef>& Defs() const { return defs_; }

 private:
  void FindItems();
  // The shown item at `mouse` (local coordinates); null when none.
  const TStatusItem* ItemAt(TPoint mouse) const;
  void TrackMouse(TEvent& event);

  std::vector<TStatusDef> defs_;
  uint16_t shownContext_ = hcNoContext;
  const TStatusDef* def_ = nullptr;
  const TStatusItem* pressed_ = nullptr;
};

}  // namespace tv
