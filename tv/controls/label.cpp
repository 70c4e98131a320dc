/*
 * Ties a caption to the control in link. Keys and clicks that reach the label are turned into
 * link->Focus(), and focus broadcasts come back to set light, which picks the colours in Draw.
 */
#include "tv/controls/label.h"

#include <algorithm>

#include "tv/controls/hot_key.h"
#include "tv/terminal/draw_buffer.h"
#include "tv/views/group.h"

namespace tv {

TLabel::TLabel(const TRect& bounds, std::string_view aText, TView* aLink)
    : TStaticText(bounds, aText), link(aLink) {
  // The label is not focused itself, so it needs both passes to see keys: one before the focused
  // view and one after it.
  options |= ofPreProcess | ofPostProcess;
  eventMask |= evBroadcast;
}

TPalette TLabel::GetPalette() const {
  return TPalette(kPalette);
}

void TLabel::Draw() {
  // The low byte is the text's palette entry and the high byte the hot key's: 0x0402 means entries
  // 2 and 4.
  const uint16_t color = light ? GetColor(0x0402) : GetColor(0x0301);
  TDrawBuffer buffer;
  buffer.MoveChar(0, ' ', static_cast<uint8_t>(color), static_cast<size_t>(std::max(size.x, 0)));
  buffer.MoveCStr(1, text, color);
  WriteLine(0, 0, size.x, 1, buffer);
}

bool TLabel::CanFocusLink() const {
  return link != nullptr && (link->options & ofSelectable) != 0 && (link->state & sfDisabled) == 0;
}

void TLabel::HandleEvent(TEvent& event) {
  TStaticText::HandleEvent(event);
  switch (event.what) {
    case evMouseDown:
      if (CanFocusLink()) link->Focus();
      // The click is used up even when the link cannot take the focus.
      ClearEvent(event);
      break;
    case evKeyDown: {
      const char hot = HotKey(text);
      const bool postProcess = owner != nullptr && owner->phase == phPostProcess;
      // A label linked to nothing leaves the key to another control with the same hot key.
      if (CanFocusLink() && (IsAltHotKey(event.keyDown.keyCode, hot) ||
                             (postProcess && IsPlainHotKey(event.keyDown.charCode, hot)))) {
        link->Focus();
        ClearEvent(event);
      }
      break;
    }
    case evBroadcast:
      if (link != nullptr &&
          (event.message.command == cmReceivedFocus || event.message.command == cmReleasedFocus)) {
        // Reads the link's own state, so a focus change in another view does no harm.
        light = (link->state & sfFocused) != 0;
        DrawView();
      }
      break;
    default:
      break;
  }
}

}  // namespace tv
