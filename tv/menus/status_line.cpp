/*
 * Paints a one-row line of key items and turns keys and clicks on them into commands. The help
 * context in shownContext_ selects one definition, and drawing, hit testing and key lookup all
 * read its items through Items(), so a change of context switches all three together. Nothing here
 * polls the context: Update() has to be called again and again for the line to follow it. A mouse
 * press is handled to its end inside TrackMouse, which queues a new command event, while a key
 * event is rewritten into a command in place.
 */
#include "tv/menus/status_line.h"

#include <algorithm>
#include <utility>

#include "tv/terminal/draw_buffer.h"

namespace tv {

TStatusLine::TStatusLine(const TRect& bounds, std::vector<TStatusDef> defs)
    : TView(bounds), defs_(std::move(defs)) {
  options |= ofPreProcess;
  // Without this bit the cmCommandSetChanged case in HandleEvent would not be reached, and items
  // would keep their old colours.
  eventMask |= evBroadcast;
  growMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
  FindItems();
}

TPalette TStatusLine::GetPalette() const {
  return TPalette(kPalette);
}

void TStatusLine::FindItems() {
  def_ = nullptr;
  for (const TStatusDef& def : defs_) {
    if (def.Covers(shownContext_)) {
      def_ = &def;
      break;
    }
  }
  // The pressed item may belong to the definition just left, so the pointer is dropped with it.
  pressed_ = nullptr;
}

const std::vector<TStatusItem>& TStatusLine::Items() const {
  static const std::vector<TStatusItem> none;
  return def_ != nullptr ? def_->items : none;
}

std::string TStatusLine::Hint(uint16_t) {
  return {};
}

void TStatusLine::Update() {
  TView* top = TopView();
  const uint16_t context = top != nullptr ? top->GetHelpCtx() : hcNoContext;
  if (context == shownContext_) return;
  shownContext_ = context;
  FindItems();
  DrawView();
}

void TStatusLine::Draw() {
  const int width = std::max(size.x, 0);
  const uint8_t normal = static_cast<uint8_t>(GetColor(0x0301) & 0xFF);
  TDrawBuffer buffer;
  buffer.MoveChar(0, ' ', normal, static_cast<size_t>(width));
  int x = 0;
  for (const TStatusItem& item : Items()) {
    if (!item.IsShown()) continue;
    const int length = static_cast<int>(CStrLen(item.text));
    // An item takes length + 2 cells, but only its closing blank may fall off the row: "F1 Help"
    // (7) is drawn in a width of 8, not of 7. x advances past a skipped item too, so neither a
    // later item nor the hint is drawn after it.
    if (x + length < width) {
      const bool pressed = &item == pressed_;
      // The low byte is the palette entry of plain text, the high byte that of the key name.
      // Disabled pairs repeat one entry, so the key name is greyed as well.
      const uint16_t colors = CommandEnabled(item.command) ? GetColor(pressed ? 0x0604 : 0x0301)
                                                           : GetColor(pressed ? 0x0505 : 0x0202);
      const uint8_t color = static_cast<uint8_t>(colors & 0xFF);
      buffer.MoveChar(static_cast<size_t>(x), ' ', color, 1);
      buffer.MoveCStr(static_cast<size_t>(x + 1), item.text, colors);
      buffer.MoveChar(static_cast<size_t>(x + length + 1), ' ', color, 1);
    }
    x += length + 2;
  }
  // The separator takes two cells, so at least one is left for the hint: with x = 31 and width 80
  // it starts at column 33 and has 47 cells.
  if (x < width - 2) {
    const std::string hint = Hint(shownContext_);
    if (!hint.empty()) {
      buffer.MoveStr(static_cast<size_t>(x), kHintSeparator, normal);
      x += static_cast<int>(kHintSeparator.size());
      buffer.MoveBuf(static_cast<size_t>(x), hint, normal, static_cast<size_t>(width - x));
    }
  }
  WriteBuf(0, 0, width, 1, buffer);
}

// The widths must match those in Draw, or clicks would hit the wrong item. The first item of
// length 7 owns columns 0 to 8, the next starts at 9.
const TStatusItem* TStatusLine::ItemAt(TPoint mouse) const {
  if (mouse.y != 0) return nullptr;
  int x = 0;
  for (const TStatusItem& item : Items()) {
    if (!item.IsShown()) continue;
    const int next = x + static_cast<int>(CStrLen(item.text)) + 2;
    if (mouse.x >= x && mouse.x < next) return &item;
    x = next;
  }
  return nullptr;
}

void TStatusLine::TrackMouse(TEvent& event) {
  // The item under the mouse is shown pressed until the button is released.
  do {
    const TStatusItem* under = ItemAt(MakeLocal(event.mouse.where));
    if (under != pressed_) {
      pressed_ = under;
      DrawView();
    }
  } while (MouseEvent(event, evMouseMove));
  // The place of the release decides, not that of the press, so dragging off an item cancels it.
  const TStatusItem* released = ItemAt(MakeLocal(event.mouse.where));
  pressed_ = nullptr;
  DrawView();
  if (released != nullptr && CommandEnabled(released->command)) {
    TEvent command = TEvent::Command(released->command);
    PutEvent(command);
  }
  ClearEvent(event);
}

void TStatusLine::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  switch (event.what) {
    case evMouseDown:
      TrackMouse(event);
      break;
    case evKeyDown:
      for (const TStatusItem& item : Items()) {
        // Items without a key are passed over, so an event carrying kbNoKey cannot trigger them.
        if (item.keyCode != kbNoKey && item.keyCode == event.keyDown.keyCode &&
            CommandEnabled(item.command)) {
          event.what = evCommand;
          event.message.command = item.command;
          event.message.infoPtr = nullptr;
          return;
        }
      }
      break;
    case evBroadcast:
      if (event.message.command == cmCommandSetChanged) DrawView();
      break;
    default:
      break;
  }
}

}  // namespace tv
