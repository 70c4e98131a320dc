/*
 * Sizes, draws and hit-tests a drop-down box. BoxRect fixes the size in the constructor, and Draw
 * and GetItemRect then rely on one row per item, separators included, below the frame's top row.
 * The margins BoxRect counts are the columns Draw fills, so the two have to change together.
 */
#include "tv/menus/menu_box.h"

#include <algorithm>

#include "tv/terminal/draw_buffer.h"

namespace tv {

namespace {

constexpr int kMinWidth = 10;
// On either side of an item's text: the outer blank, the frame and one blank.
constexpr int kItemMargin = 6;
constexpr int kKeyTextGap = 2;
constexpr int kSubMenuMarkWidth = 3;

}  // namespace

TMenuBox::TMenuBox(const TRect& bounds, TMenu* menu, TMenuView* parentMenu)
    : TMenuView(BoxRect(bounds, menu), menu, parentMenu) {
  state |= sfShadow;
  options |= ofPreProcess;
}

TRect TMenuBox::BoxRect(const TRect& bounds, const TMenu* menu) {
  int width = kMinWidth;
  // The two frame rows; three items make a box five rows high.
  int height = 2;
  if (menu != nullptr) {
    for (const TMenuItem& item : menu->items) {
      if (!item.IsSeparator()) {
        // "Open" with the key text "F3" needs 4 + 6 + 2 + 2 = 14 columns.
        int length = static_cast<int>(CStrLen(item.name)) + kItemMargin;
        if (item.IsSubMenu()) {
          length += kSubMenuMarkWidth;
        } else if (!item.param.empty()) {
          length += static_cast<int>(item.param.size()) + kKeyTextGap;
        }
        width = std::max(width, length);
      }
      ++height;
    }
  }
  TRect r = bounds;
  if (r.a.x + width < r.b.x) {
    r.b.x = r.a.x + width;
  } else {
    // Keeps the width and shifts the box left until its right side meets the bounds: 14 columns
    // placed at 70 with a limit of 80 start at 66.
    r.a.x = r.b.x - width;
  }
  if (r.a.y + height < r.b.y) {
    r.b.y = r.a.y + height;
  } else {
    r.a.y = r.b.y - height;
  }
  return r;
}

void TMenuBox::Draw() {
  const uint16_t normalColors = GetColor(0x0301);
  const uint8_t frame = static_cast<uint8_t>(normalColors & 0xFF);
  const int width = size.x;
  const size_t inner = static_cast<size_t>(std::max(width - 4, 0));

  // " L----R ": a blank, the left frame character, the fill, the right one and a blank.
  auto frameRow = [&](TDrawBuffer& buffer, uint8_t left, uint8_t fill, uint8_t right,
                      uint8_t fillColor) {
    buffer.MoveChar(0, ' ', frame, 1);
    buffer.MoveChar(1, left, frame, 1);
    buffer.MoveChar(2, fill, fillColor, inner);
    buffer.MoveChar(static_cast<size_t>(width - 2), right, frame, 1);
    buffer.MoveChar(static_cast<size_t>(width - 1), ' ', frame, 1);
  };

  int y = 0;
  TDrawBuffer buffer;
  frameRow(buffer, kTopLeft, kHorizontal, kTopRight, frame);
  WriteBuf(0, y++, width, 1, buffer);
  if (menu != nullptr) {
    for (const TMenuItem& item : menu->items) {
      TDrawBuffer row;
      if (item.IsSeparator()) {
        frameRow(row, kSeparatorLeft, kHorizontal, kSeparatorRight, frame);
      } else {
        const uint16_t colors = ItemColors(item);
        const uint8_t color = static_cast<uint8_t>(colors & 0xFF);
        frameRow(row, kVertical, ' ', kVertical, color);
        // Columns 0 to 2 hold the outer blank, the frame and one blank.
        row.MoveCStr(3, item.name, colors);
        if (item.IsSubMenu()) {
          row.PutChar(static_cast<size_t>(width - 4), kSubMenuMark);
        } else if (!item.param.empty()) {
          const int keyLength = static_cast<int>(item.param.size());
          // Leaves one blank before the frame: in a box 14 wide, "F3" takes columns 9 and 10, two
          // blanks after "Open" ends at 6.
          row.MoveStr(static_cast<size_t>(std::max(width - 3 - keyLength, 0)), item.param, color);
        }
      }
      WriteBuf(0, y++, width, 1, row);
    }
  }
  TDrawBuffer bottom;
  frameRow(bottom, kBottomLeft, kHorizontal, kBottomRight, frame);
  WriteBuf(0, y, width, 1, bottom);
}

TRect TMenuBox::GetItemRect(const TMenuItem* item) const {
  if (menu == nullptr) return TRect();
  const size_t index = menu->IndexOf(item);
  if (index >= menu->Size()) return TRect();
  // Separators count in the index as they do in the rows drawn, and row 0 is the frame, so the
  // item at index 2 is on row 3.
  const int y = static_cast<int>(index) + 1;
  return TRect(2, y, size.x - 2, y + 1);
}

}  // namespace tv
