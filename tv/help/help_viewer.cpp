/*
 * Shows one laid-out topic and moves between topics through their cross-references. The context
 * number picks the topic, laying it out fills the page and sets the scroll limits, and drawing and
 * mouse hits both read that page through the scroll offset. Following a reference pushes the
 * current context on a history stack, which going back pops. The page must be rebuilt before the
 * selection is set, since the selection is an index into its links.
 */
#include "tv/help/help_viewer.h"

#include <algorithm>
#include <utility>

#include "tv/terminal/draw_buffer.h"

namespace tv {

THelpViewer::THelpViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                         std::shared_ptr<const THelpFile> aHelpFile, uint16_t context)
    : TScroller(bounds, aHScrollBar, aVScrollBar), helpFile_(std::move(aHelpFile)) {
  growMode = gfGrowHiX | gfGrowHiY;
  SwitchToTopic(context);
}

TPalette THelpViewer::GetPalette() const {
  return TPalette(kPalette);
}

int THelpViewer::WrapWidth() const {
  return size.x - 2 * kMargin;
}

void THelpViewer::LayOut() {
  page_ = LayOutTopic(helpFile_->GetTopic(context_), WrapWidth());
  SetLimit(page_.Width() + 2 * kMargin, static_cast<int>(page_.lines.size()));
}

void THelpViewer::ChangeBounds(const TRect& bounds) {
  // Compared before SetBounds, while size still holds the old width.
  const bool rewrap = bounds.b.x - bounds.a.x != size.x;
  SetBounds(bounds);
  if (rewrap) {
    LayOut();
  } else {
    SetLimit(limit.x, limit.y);
  }
  MakeSelectedVisible();
  DrawView();
}

// Leaves the history alone, so a direct call adds no step for GoBack to return to.
void THelpViewer::SwitchToTopic(uint16_t context) {
  context_ = context;
  LayOut();
  selected_ = page_.links.empty() ? -1 : 0;
  ScrollTo(0, 0);
  DrawView();
}

void THelpViewer::FollowSelected() {
  if (selected_ < 0) return;
  // Pushed before the switch overwrites context_. The target is passed by value, as the switch
  // also replaces the page it is read from.
  history_.push_back(context_);
  SwitchToTopic(page_.links[static_cast<size_t>(selected_)].target);
}

void THelpViewer::GoBack() {
  if (history_.empty()) return;
  const uint16_t previous = history_.back();
  // Popped and not stored elsewhere, so there is no way forward again except by following the
  // reference.
  history_.pop_back();
  SwitchToTopic(previous);
}

void THelpViewer::Select(int index) {
  if (page_.links.empty()) return;
  const int count = static_cast<int>(page_.links.size());
  // The remainder of a negative number is negative in C++, hence the added count: with 3 links, -1
  // gives 2 and 3 gives 0. The check for no links above also prevents a division by zero.
  selected_ = ((index % count) + count) % count;
  MakeSelectedVisible();
  DrawView();
}

void THelpViewer::MakeSelectedVisible() {
  if (selected_ < 0) return;
  // Only the first part counts, so the later lines of a split reference may stay out of view.
  const HelpLinkPart& part = page_.links[static_cast<size_t>(selected_)].parts.front();
  TPoint to = delta;
  if (part.line < to.y) to.y = part.line;
  if (part.line >= to.y + size.y) to.y = part.line - size.y + 1;
  const int left = kMargin + part.column;
  const int right = left + part.length;
  if (left < to.x) to.x = std::max(left - kMargin, 0);
  // Scrolls just far enough to show the end and its margin, but never past the start of a part
  // wider than the view. With 20 columns, a part at column 30 of length 5 has left 31 and right
  // 36, so to.x becomes min(30, 17) = 17.
  if (right > to.x + size.x) to.x = std::min(left - kMargin, right + kMargin - size.x);
  if (to != delta) ScrollTo(to.x, to.y);
}

int THelpViewer::LinkAt(TPoint local) const {
  const int line = local.y + delta.y;
  // The reverse of the mapping in Draw; a point in the left margin of an unscrolled page gives -1
  // and matches no part.
  const int column = local.x + delta.x - kMargin;
  for (size_t i = 0; i < page_.links.size(); ++i) {
    for (const HelpLinkPart& part : page_.links[i].parts) {
      if (part.line == line && column >= part.column && column < part.column + part.length) {
        return static_cast<int>(i);
      }
    }
  }
  return -1;
}

void THelpViewer::Draw() {
  const uint8_t normal = static_cast<uint8_t>(GetColor(1));
  const uint8_t keyword = static_cast<uint8_t>(GetColor(2));
  const uint8_t selectedKeyword = static_cast<uint8_t>(GetColor(3));
  const int width = std::max(size.x, 0);
  for (int row = 0; row < size.y; ++row) {
    TDrawBuffer buffer;
    buffer.MoveChar(0, ' ', normal, static_cast<size_t>(width));
    const int line = delta.y + row;
    if (line >= 0 && line < static_cast<int>(page_.lines.size())) {
      const std::string_view text = page_.lines[static_cast<size_t>(line)];
      // Page column c shows at view column kMargin + c - delta.x.
      const int skip = std::max(delta.x - kMargin, 0);
      // At delta.x 0 the text starts at view column 1 with nothing skipped; at delta.x 5 it starts
      // at column 0 with 4 characters skipped.
      const int at = std::max(kMargin - delta.x, 0);
      if (skip < static_cast<int>(text.size()) && at < width) {
        buffer.MoveStr(static_cast<size_t>(at),
                       text.substr(static_cast<size_t>(skip), static_cast<size_t>(width - at)),
                       normal);
      }
      // Colours go on after the text, because MoveStr writes its own attribute over the cells.
      for (size_t i = 0; i < page_.links.size(); ++i) {
        const uint8_t color = static_cast<int>(i) == selected_ ? selectedKeyword : keyword;
        for (const HelpLinkPart& part : page_.links[i].parts) {
          if (part.line != line) continue;
          for (int k = 0; k < part.length; ++k) {
            const int x = kMargin + part.column + k - delta.x;
            if (x >= 0 && x < width) buffer.PutAttribute(static_cast<size_t>(x), color);
          }
        }
      }
    }
    WriteLine(0, row, width, 1, buffer);
  }
}

void THelpViewer::HandleEvent(TEvent& event) {
  TScroller::HandleEvent(event);
  switch (event.what) {
    case evKeyDown:
      switch (event.keyDown.keyCode) {
        case kbTab:
          Select(selected_ + 1);
          break;
        case kbShiftTab:
          Select(selected_ - 1);
          break;
        case kbEnter:
          FollowSelected();
          break;
        case kbBack:
          GoBack();
          break;
        default:
          // Other keys stay uncleared for whoever handles the event next.
          return;
      }
      ClearEvent(event);
      break;
    case evMouseDown: {
      const int link = LinkAt(MakeLocal(event.mouse.where));
      if (link < 0) return;
      // Selecting first makes a double click follow the reference under the mouse.
      Select(link);
      if (event.mouse.doubleClick) FollowSelected();
      ClearEvent(event);
      break;
    }
    default:
      break;
  }
}

}  // namespace tv
