/*
 * Implements the base view: placing in an owner, painting, colour mapping, events, focus and the
 * shared command set. Much of it works by walking the owner chain: coordinates add up origins,
 * clips are intersected, colour indices pass through each palette, and event requests climb to a
 * view that overrides GetEvent. Drawing runs in two phases: DrawView and DrawPart only mark screen
 * areas, and the Write calls copy cells only while TScreenOwner is painting. Changes of bounds and
 * flags go through SetBounds and SetState, which ask for a repaint for views that have an owner.
 * The command set is static, so one copy serves the whole program.
 */
#include "tv/views/view.h"

#include <algorithm>
#include <climits>

#include "tv/views/group.h"
#include "tv/views/screen_owner.h"

namespace tv {

// Built by a lambda run during static initialization. ResetCommands repeats the same list of
// excluded commands, so the two must be changed together.
TCommandSet TView::curCommandSet = [] {
  TCommandSet set = TCommandSet::All();
  set -= TCommandSet{cmZoom, cmClose, cmResize, cmNext, cmPrev};
  return set;
}();
bool TView::commandSetChanged = false;
TView* TView::theTopView = nullptr;

namespace {

// The low bound is tested first: with low 10 and high 3, a value of 5 gives 10, while 12 gives 3.
int Range(int value, int low, int high) {
  if (value < low) return low;
  if (value > high) return high;
  return value;
}

}  // namespace

TView::TView(const TRect& bounds) {
  SetBounds(bounds);
}

TView::~TView() {
  // A view deleted while inserted leaves its owner as Destroy would: the focus moves on.
  if (owner != nullptr) owner->Delete(this);
  // Keeps TopView from returning a pointer to a deleted view.
  if (theTopView == this) theTopView = nullptr;
}

// Geometry.

TRect TView::GetBounds() const {
  return TRect(origin, origin + size);
}

TRect TView::GetExtent() const {
  return TRect(0, 0, size.x, size.y);
}

// Works in the owner's coordinates first, since the owner's clip is given in them, then shifts the
// result to local ones. With origin (5,2), size 10 by 4 and an owner clip of (0,0)-(8,5), the
// bounds (5,2)-(15,6) are cut to (5,2)-(8,5), which becomes (0,0)-(3,3).
TRect TView::GetClipRect() const {
  TRect clip = GetBounds();
  if (owner != nullptr) clip.Intersect(owner->GetClipRect());
  clip.Move(-origin.x, -origin.y);
  return clip;
}

TRect TView::GlobalClip() const {
  return PlaceOnScreen().clip;
}

// During a paint pass the first call computes the place and later calls reuse it, so bounds must
// not change while views paint. Outside a pass it is computed on each call and stored under pass
// 0, which relies on a running pass not being numbered 0. The returned reference is to a member
// that a later call may overwrite.
const TView::ScreenPlace& TView::PlaceOnScreen() const {
  const TScreenOwner* screenOwner = TScreenOwner::instance;
  const bool painting = screenOwner != nullptr && screenOwner->Painting();
  if (painting && screenPlacePass_ == TScreenOwner::paintPasses) return screenPlace_;
  screenPlace_.origin = MakeGlobal({0, 0});
  screenPlace_.clip = GetClipRect();
  screenPlace_.clip.Move(screenPlace_.origin.x, screenPlace_.origin.y);
  screenPlacePass_ = painting ? TScreenOwner::paintPasses : 0;
  return screenPlace_;
}

void TView::SetBounds(const TRect& bounds) {
  // A view on the screen that moves or changes size leaves cells that only a repaint of
  // everything finds again.
  if (owner != nullptr && bounds != GetBounds() && TScreenOwner::instance != nullptr) {
    TScreenOwner::instance->Invalidate();
  }
  origin = bounds.a;
  size = bounds.b - bounds.a;
  // Makes the next resize of the owner take these bounds as the new starting layout.
  placed_ = false;
}

void TView::ChangeBounds(const TRect& bounds) {
  SetBounds(bounds);
  DrawView();
}

// Keeps the top left corner and clamps only the size, moving the lower right corner to match.
// Bounds that come out unchanged cause no ChangeBounds call and no repaint.
void TView::Locate(TRect bounds) {
  TPoint min;
  TPoint max;
  SizeLimits(min, max);
  bounds.b.x = bounds.a.x + Range(bounds.b.x - bounds.a.x, min.x, max.x);
  bounds.b.y = bounds.a.y + Range(bounds.b.y - bounds.a.y, min.y, max.y);
  if (bounds != GetBounds()) {
    ChangeBounds(bounds);
    // SetBounds invalidates the screen only for a view with an owner; this also covers one
    // without.
    if (TScreenOwner::instance != nullptr) TScreenOwner::instance->Invalidate();
  }
}

void TView::MoveTo(int x, int y) {
  Locate(TRect(x, y, x + size.x, y + size.y));
}

void TView::GrowTo(int x, int y) {
  Locate(TRect(origin.x, origin.y, origin.x + x, origin.y + y));
}

// The delta must be counted from the owner's size at the time the view was placed, because the
// edges start from placedBounds_ once placed_ is set. FollowOwnerResize prepares both.
void TView::CalcBounds(TRect& bounds, TPoint delta) {
  bounds = placed_ ? placedBounds_ : GetBounds();
  auto grow = [this](int& edge, int ownerSize, int change) {
    const int oldSize = ownerSize - change;
    if ((growMode & gfGrowRel) != 0 && oldSize > 0) {
      // Scales the edge in proportion, rounding to nearest by adding half the divisor. For an
      // owner growing from 80 to 100, an edge at 10 becomes (1000 + 40) / 80 = 13. An old size of
      // 0 takes the other branch, which avoids dividing by zero.
      edge = (edge * ownerSize + (oldSize >> 1)) / oldSize;
    } else {
      edge += change;
    }
  };
  if (owner == nullptr) return;
  if ((growMode & gfGrowLoX) != 0) grow(bounds.a.x, owner->size.x, delta.x);
  if ((growMode & gfGrowHiX) != 0) grow(bounds.b.x, owner->size.x, delta.x);
  if ((growMode & gfGrowLoY) != 0) grow(bounds.a.y, owner->size.y, delta.y);
  if ((growMode & gfGrowHiY) != 0) grow(bounds.b.y, owner->size.y, delta.y);
  TPoint min;
  TPoint max;
  SizeLimits(min, max);
  // Along an axis it does not grow on, a view keeps its size (a dialog on a tiny screen is
  // cut off by the screen, its controls in their places, rather than squeezed).
  auto fit = [](int& lo, int& hi, bool grows, int minSize, int maxSize, int ownerSize) {
    int length = hi - lo;
    // The minimum is applied last, so it wins when it exceeds the maximum.
    if (grows) length = std::max(std::min(length, maxSize), minSize);
    // Pulls the view back from the far side, then never below 0. In an owner 80 wide, a view of
    // length 20 at 70 moves to 60, and one of length 100 starts at 0 and sticks out at the far
    // end.
    lo = std::max(std::min(lo, ownerSize - length), 0);
    hi = lo + length;
  };
  fit(bounds.a.x, bounds.b.x, (growMode & (gfGrowLoX | gfGrowHiX)) != 0, min.x, max.x,
      owner->size.x);
  fit(bounds.a.y, bounds.b.y, (growMode & (gfGrowLoY | gfGrowHiY)) != 0, min.y, max.y,
      owner->size.y);
}

// Expects the owner to have its new size already. Since each layout starts from the first placing,
// an owner going from 80 to 20 and back to 80 columns gives a delta of 0 the second time, and the
// view gets its placed bounds back, as far as they fit.
void TView::FollowOwnerResize(TPoint oldOwnerSize) {
  if (owner == nullptr) return;
  // Only the first resize after a placing records the starting point; later ones must not replace
  // it with bounds that a small owner forced.
  if (!placed_) {
    placedBounds_ = GetBounds();
    placedOwnerSize_ = oldOwnerSize;
  }
  const TRect placedBounds = placedBounds_;
  const TPoint placedOwnerSize = placedOwnerSize_;
  // Must be set before CalcBounds, which otherwise starts from the current bounds.
  placed_ = true;
  TRect bounds;
  CalcBounds(bounds, owner->size - placedOwnerSize);
  ChangeBounds(bounds);
  // ChangeBounds placed the view anew; its owner's resizing does not count as a placing.
  placedBounds_ = placedBounds;
  placedOwnerSize_ = placedOwnerSize;
  placed_ = true;
}

// By default a view may shrink to nothing and grow to its owner's size. The limits follow the
// owner's present size, so they change when it does.
void TView::SizeLimits(TPoint& min, TPoint& max) {
  min = {0, 0};
  if (owner != nullptr) {
    max = owner->size;
  } else {
    max = {INT_MAX, INT_MAX};
  }
}

// Starts with the view's own origin and includes the root's, so the result is a screen position.
// MakeLocal subtracts the same origins and is its exact inverse.
TPoint TView::MakeGlobal(TPoint local) const {
  for (const TView* view = this; view != nullptr; view = view->owner) local += view->origin;
  return local;
}

TPoint TView::MakeLocal(TPoint global) const {
  for (const TView* view = this; view != nullptr; view = view->owner) global -= view->origin;
  return global;
}

bool TView::MouseInView(TPoint globalMouse) const {
  return GetExtent().Contains(MakeLocal(globalMouse));
}

bool TView::ContainsMouse(const TEvent& event) const {
  return (state & sfVisible) != 0 && MouseInView(event.mouse.where);
}

// Applies one drag step: the size is clamped first because the position limits depend on it.
// Locate then applies SizeLimits on top.
void TView::MoveGrow(TPoint p, TPoint s, const TRect& limits, TPoint minSize, TPoint maxSize,
                     uint8_t mode) {
  s.x = std::min(std::max(s.x, minSize.x), maxSize.x);
  s.y = std::min(std::max(s.y, minSize.y), maxSize.y);
  // Without limit flags at least one column stays inside the limits: a view 10 wide in limits 0 to
  // 80 may have x from -9 to 79.
  p.x = std::min(std::max(p.x, limits.a.x - s.x + 1), limits.b.x - 1);
  p.y = std::min(std::max(p.y, limits.a.y - s.y + 1), limits.b.y - 1);
  // The high limits come after the low ones, so they decide when the view is larger than the
  // limits.
  if ((mode & dmLimitLoX) != 0) p.x = std::max(p.x, limits.a.x);
  if ((mode & dmLimitLoY) != 0) p.y = std::max(p.y, limits.a.y);
  if ((mode & dmLimitHiX) != 0) p.x = std::min(p.x, limits.b.x - s.x);
  if ((mode & dmLimitHiY) != 0) p.y = std::min(p.y, limits.b.y - s.y);
  Locate(TRect(p.x, p.y, p.x + s.x, p.y + s.y));
}

// Runs its own event loop until the button is released or Enter or Esc is pressed, so it returns
// only when the drag is over. While it runs, sfDragging makes GetHelpCtx report hcDragging.
void TView::DragView(TEvent& event, uint8_t mode, TRect limits, TPoint minSize, TPoint maxSize) {
  SetState(sfDragging, true);
  if (event.what == evMouseDown) {
    if ((mode & dmDragMove) != 0) {
      // The distance from mouse to origin stays fixed, so the grabbed cell stays under the mouse.
      // It also absorbs the difference between screen and owner coordinates: origin (10,5) with
      // the mouse at (14,5) gives (-4,0), and moving the mouse to (20,6) puts the origin at
      // (16,6).
      const TPoint offset = origin - event.mouse.where;
      do {
        MoveGrow(event.mouse.where + offset, size, limits, minSize, maxSize, mode);
      } while (MouseEvent(event, evMouseMove));
    } else {
      // The same idea for the size: the origin stays, and the lower right corner follows the
      // mouse.
      const TPoint offset = size - event.mouse.where;
      do {
        MoveGrow(origin, event.mouse.where + offset, limits, minSize, maxSize, mode);
      } while (MouseEvent(event, evMouseMove));
    }
  } else {
    const TRect saveBounds = GetBounds();
    do {
      // Read again for each key, since MoveGrow may have limited the previous step.
      TPoint p = origin;
      TPoint s = size;
      KeyEvent(event);
      const bool shifted = (event.keyDown.controlKeyState & kbShift) != 0;
      auto change = [&](TPoint delta) {
        if ((mode & dmDragMove) != 0 && !shifted) {
          p += delta;
        } else if ((mode & dmDragGrow) != 0 && shifted) {
          s += delta;
        }
      };
      switch (event.keyDown.keyCode) {
        case kbLeft:
          change({-1, 0});
          break;
        case kbRight:
          change({1, 0});
          break;
        case kbUp:
          change({0, -1});
          break;
        case kbDown:
          change({0, 1});
          break;
        case kbCtrlLeft:
          change({-8, 0});
          break;
        case kbCtrlRight:
          change({8, 0});
          break;
        case kbHome:
          p.x = limits.a.x;
          break;
        case kbEnd:
          p.x = limits.b.x - s.x;
          break;
        case kbPgUp:
          p.y = limits.a.y;
          break;
        case kbPgDn:
          p.y = limits.b.y - s.y;
          break;
        default:
          break;
      }
      MoveGrow(p, s, limits, minSize, maxSize, mode);
    } while (event.keyDown.keyCode != kbEsc && event.keyDown.keyCode != kbEnter);
    // The keyboard loop moves the real view as it goes, so cancelling means putting the saved
    // bounds back.
    if (event.keyDown.keyCode == kbEsc) Locate(saveBounds);
  }
  SetState(sfDragging, false);
}

// Drawing.

void TView::Draw() {
  TDrawBuffer buffer;
  // A negative width would become a huge count in the conversion to size_t.
  buffer.MoveChar(0, ' ', MapColor(1), static_cast<size_t>(std::max(size.x, 0)));
  WriteLine(0, 0, size.x, size.y, buffer);
}

void TView::DrawView() {
  // Exposed is false when there is no TScreenOwner, so the pointer needs no second test here or in
  // DrawPart and SetCursor.
  if (Exposed()) TScreenOwner::instance->InvalidateArea(GlobalClip());
}

TRect TView::GlobalPart(const TRect& part) const {
  const ScreenPlace& place = PlaceOnScreen();
  TRect area = part;
  area.Move(place.origin.x, place.origin.y);
  area.Intersect(place.clip);
  return area;
}

void TView::DrawPart(const TRect& part) {
  if (!Exposed()) return;
  const TRect area = GlobalPart(part);
  if (!area.IsEmpty()) TScreenOwner::instance->InvalidateArea(area);
}

bool TView::Painted(const TRect& part) const {
  TScreenOwner* screenOwner = TScreenOwner::instance;
  if (screenOwner == nullptr || !screenOwner->Painting()) return true;
  const TRect area = GlobalPart(part);
  const std::span<const TRect> painted = screenOwner->PaintAreas();
  return std::any_of(painted.begin(), painted.end(),
                     [&](const TRect& other) { return other.Overlaps(area); });
}

// Decides from sfVisible up the chain, not from the sfExposed flag. The walk must end at the
// screen's root view, so a view in a tree not yet inserted there is not exposed. The root's own
// sfVisible is not tested.
bool TView::Exposed() const {
  const TView* view = this;
  for (; view->owner != nullptr; view = view->owner) {
    if ((view->state & sfVisible) == 0) return false;
  }
  if (TScreenOwner::instance == nullptr || view != TScreenOwner::instance->RootView()) return false;
  return !GetClipRect().IsEmpty();
}

void TView::Hide() {
  // The test avoids a needless SetState, which would invalidate the screen and make the owner
  // choose its current view again.
  if ((state & sfVisible) != 0) SetState(sfVisible, false);
}

void TView::Show() {
  if ((state & sfVisible) == 0) SetState(sfVisible, true);
}

namespace {

// Copies `height` rows of `width` cells to the screen through the view's global clip, within
// the areas being painted. `rowStride` is 0 when every row repeats the same cells.
void WriteCells(const TView& view, const TRect& globalClip, int x, int y, int width, int height,
                std::span<const Cell> cells, int rowStride) {
  TScreenOwner* screenOwner = TScreenOwner::instance;
  if (screenOwner == nullptr) return;
  ScreenImage& screen = screenOwner->PaintTarget();
  const TPoint start = view.MakeGlobal({x, y});
  TRect clip = globalClip;
  // Limits the copy to the image, so that At below is asked only for cells within its width and
  // height.
  clip.Intersect(TRect(0, 0, screen.width, screen.height));
  clip.Intersect(TRect(start.x, start.y, start.x + width, start.y + height));
  if (clip.IsEmpty()) return;
  for (TRect area : screenOwner->PaintAreas()) {
    area.Intersect(clip);
    if (area.IsEmpty()) continue;
    for (int gy = area.a.y; gy < area.b.y; ++gy) {
      // With a stride of 0 every row starts at cell 0. Otherwise, for cells 10 wide starting at
      // (5,3), an area starting at (7,4) gives row start 10 and first cell 12. Neither difference
      // can be negative, because the area was cut to the written rectangle.
      const size_t rowStart = static_cast<size_t>((gy - start.y) * rowStride);
      const size_t first = rowStart + static_cast<size_t>(area.a.x - start.x);
      // The span may hold fewer cells than width times height; positions past its end keep what
      // the screen had.
      if (first >= cells.size()) continue;
      const size_t count = std::min(static_cast<size_t>(area.b.x - area.a.x), cells.size() - first);
      std::copy_n(cells.begin() + static_cast<std::ptrdiff_t>(first), count,
                  &screen.At(area.a.x, gy));
    }
  }
}

}  // namespace

// Outside a paint pass the cells are dropped and the view is only marked for repaint. A view must
// therefore keep what it shows in its own state, so that Draw can write it again.
void TView::WriteBuf(int x, int y, int width, int height, std::span<const Cell> cells) {
  if (TScreenOwner::instance == nullptr || !TScreenOwner::instance->Painting()) {
    DrawView();
    return;
  }
  WriteCells(*this, GlobalClip(), x, y, width, height, cells, width);
}

void TView::WriteBuf(int x, int y, int width, int height, const TDrawBuffer& buffer) {
  WriteBuf(x, y, width, height, buffer.Cells());
}

void TView::WriteLine(int x, int y, int width, int height, const TDrawBuffer& buffer) {
  if (TScreenOwner::instance == nullptr || !TScreenOwner::instance->Painting()) {
    DrawView();
    return;
  }
  // The stride of 0 repeats the one buffered line on each row.
  WriteCells(*this, GlobalClip(), x, y, width, height, buffer.Cells(), 0);
}

void TView::WriteChar(int x, int y, uint8_t c, uint8_t color, int count) {
  if (count <= 0) return;
  TDrawBuffer buffer;
  buffer.MoveChar(0, c, MapColor(color), static_cast<size_t>(count));
  WriteLine(x, y, count, 1, buffer);
}

void TView::WriteStr(int x, int y, std::string_view text, uint8_t color) {
  if (text.empty()) return;
  TDrawBuffer buffer;
  buffer.MoveStr(0, text, MapColor(color));
  WriteLine(x, y, static_cast<int>(text.size()), 1, buffer);
}

// Colours.

TPalette TView::GetPalette() const {
  return TPalette();
}

// The index passes through each palette from this view up to the root, and the last result is the
// attribute. If this view maps 3 to 9, its owner's palette is empty and the root maps 9 to 0x1F,
// the result is 0x1F. Indices count from 1; a 0 or an index past a palette's end at any step gives
// errorAttr.
uint8_t TView::MapColor(uint8_t index) const {
  if (index == 0) return errorAttr;
  for (const TView* view = this; view != nullptr; view = view->owner) {
    const TPalette palette = view->GetPalette();
    if (palette.IsEmpty()) continue;
    if (index > palette.Size()) return errorAttr;
    index = palette[index];
    if (index == 0) return errorAttr;
  }
  return index;
}

// Only the high byte may be absent. A low byte of 0 goes through MapColor and comes back as
// errorAttr.
uint16_t TView::GetColor(uint16_t colorPair) const {
  uint16_t result = 0;
  if ((colorPair >> 8) != 0)
    result = static_cast<uint16_t>(MapColor(static_cast<uint8_t>(colorPair >> 8)) << 8);
  return static_cast<uint16_t>(result | MapColor(static_cast<uint8_t>(colorPair & 0xFF)));
}

// Cursor.

void TView::SetCursor(int x, int y) {
  cursor = {x, y};
  // No cell changes: the cursor is placed again after the next repaint.
  if (Exposed()) TScreenOwner::instance->InvalidateCursor();
}

void TView::ShowCursor() {
  SetState(sfCursorVis, true);
}

void TView::HideCursor() {
  SetState(sfCursorVis, false);
}

void TView::BlockCursor() {
  SetState(sfCursorIns, true);
}

void TView::NormalCursor() {
  SetState(sfCursorIns, false);
}

// Events.

void TView::HandleEvent(TEvent& event) {
  // A click on an unselected view selects it and is normally used up by that. It stays for the
  // derived class to act on only if the focus was obtained and ofFirstClick is set.
  if (event.what == evMouseDown && (state & (sfSelected | sfDisabled)) == 0 &&
      (options & ofSelectable) != 0) {
    if (!Focus() || (options & ofFirstClick) == 0) ClearEvent(event);
  }
}

// Leaving this view in infoPtr is what lets Message tell its caller who handled the event.
void TView::ClearEvent(TEvent& event) {
  event.what = evNothing;
  event.message.infoPtr = this;
}

// Climbs until an override supplies an event. At the top of a chain without one the result is
// evNothing, so the waiting loops in KeyEvent and MouseEvent need an ancestor that delivers
// events.
void TView::GetEvent(TEvent& event) {
  if (owner != nullptr) {
    owner->GetEvent(event);
  } else {
    event.what = evNothing;
  }
}

void TView::PutEvent(TEvent& event) {
  if (owner != nullptr) owner->PutEvent(event);
}

bool TView::EventAvail() {
  return TScreenOwner::instance != nullptr && TScreenOwner::instance->EventWaiting();
}

// Other events that arrive during the wait are discarded, not put back.
void TView::KeyEvent(TEvent& event) {
  do {
    GetEvent(event);
  } while (event.what != evKeyDown);
}

bool TView::MouseEvent(TEvent& event, uint16_t mask) {
  do {
    // The release always ends the wait, even when it is not in the mask, so a drag loop cannot
    // miss its end.
    GetEvent(event);
  } while ((event.what & (mask | evMouseUp)) == 0);
  return event.what != evMouseUp;
}

// State and focus.

void TView::SetState(uint16_t aState, bool enable) {
  if (enable) {
    state |= aState;
  } else {
    state &= static_cast<uint16_t>(~aState);
  }
  if (owner == nullptr) return;
  if (TScreenOwner::instance != nullptr) TScreenOwner::instance->Invalidate();
  switch (aState) {
    case sfVisible:
      // A view becomes exposed only inside an exposed owner. The call is virtual, so overrides see
      // this change too.
      if ((owner->state & sfExposed) != 0) SetState(sfExposed, enable);
      // The shown or hidden view may now be a candidate for current, or no longer one.
      if ((options & ofSelectable) != 0) owner->ResetCurrent();
      break;
    case sfFocused:
      Message(owner, evBroadcast, enable ? cmReceivedFocus : cmReleasedFocus, this);
      break;
    default:
      break;
  }
}

void TView::Select() {
  if ((options & ofSelectable) == 0) return;
  if ((options & ofTopSelect) != 0) MakeFirst();
  // Also when the view already was the frontmost one but not the current one.
  if (owner != nullptr && owner->current != this) owner->SetCurrent(this, normalSelect);
}

// Works from the outside in: the owners must get the focus first, then the owner's current view
// may refuse through Valid if it has ofValidate. Select comes last, so a refusal leaves this
// owner's current view as it was, though outer groups may already have switched.
bool TView::Focus() {
  if ((state & (sfSelected | sfModal)) != 0 || owner == nullptr) return true;
  if (!owner->Focus()) return false;
  TView* focused = owner->current;
  if (focused != nullptr && (focused->options & ofValidate) != 0 &&
      !focused->Valid(cmReleasedFocus)) {
    return false;
  }
  Select();
  return true;
}

void TView::MakeFirst() {
  if (owner != nullptr) PutInFrontOf(owner->First());
}

// Nothing happens when the view is already in place, including a null target for the rearmost
// view, whose NextView is null. A target from another group is ignored.
void TView::PutInFrontOf(TView* target) {
  if (owner == nullptr || target == this || target == NextView() ||
      (target != nullptr && target->owner != owner)) {
    return;
  }
  TGroup* group = owner;
  const bool wasCurrent = group->current == this;
  group->RemoveView(this);
  group->InsertView(this, target);
  // Set directly rather than through SetCurrent, so that reordering alone does not run a change of
  // selection.
  if (wasCurrent) group->current = this;
  if ((state & sfVisible) != 0 && (options & ofSelectable) != 0) group->ResetCurrent();
}

// Follows the order of the owner's list and wraps from the last entry to the first, so an only
// child gets itself. Each call searches the list from its start.
TView* TView::Next() const {
  if (owner == nullptr) return nullptr;
  const auto& views = owner->subViews_;
  auto it = std::find(views.begin(), views.end(), this);
  if (it == views.end()) return nullptr;
  ++it;
  return it == views.end() ? views.front() : *it;
}

TView* TView::Prev() const {
  if (owner == nullptr) return nullptr;
  const auto& views = owner->subViews_;
  auto it = std::find(views.begin(), views.end(), this);
  if (it == views.end()) return nullptr;
  return it == views.begin() ? views.back() : *(it - 1);
}

TView* TView::NextView() const {
  if (owner == nullptr || owner->Last() == this) return nullptr;
  return Next();
}

TView* TView::PrevView() const {
  if (owner == nullptr || owner->First() == this) return nullptr;
  return Prev();
}

// An explicitly set theTopView takes precedence; otherwise the nearest modal view up the chain is
// used, or null if there is none.
TView* TView::TopView() {
  if (theTopView != nullptr) return theTopView;
  TView* view = this;
  while (view != nullptr && (view->state & sfModal) == 0) view = view->owner;
  return view;
}

// Modal use.

uint16_t TView::Execute() {
  return cmCancel;
}

// Passes the request to the modal view, whose override is expected to end its loop. The test
// against this stops the base version from calling itself forever.
void TView::EndModal(uint16_t command) {
  TView* top = TopView();
  if (top != nullptr && top != this) top->EndModal(command);
}

bool TView::Valid(uint16_t) {
  return true;
}

size_t TView::DataSize() {
  return 0;
}

void TView::GetData(std::span<uint8_t>) {}

void TView::SetData(std::span<const uint8_t>) {}

uint16_t TView::GetHelpCtx() {
  if ((state & sfDragging) != 0) return hcDragging;
  return helpCtx;
}

// The global command set.

bool TView::CommandEnabled(uint16_t command) {
  // Command numbers the set has no room for count as enabled; the size test also keeps them away
  // from Has.
  return command >= TCommandSet::kSize || curCommandSet.Has(command);
}

void TView::EnableCommand(uint16_t command) {
  EnableCommands(TCommandSet{command});
}

void TView::DisableCommand(uint16_t command) {
  DisableCommands(TCommandSet{command});
}

void TView::EnableCommands(const TCommandSet& commands) {
  // Must compare before the set changes. Enabling commands that are all enabled already leaves the
  // flag alone, which spares a needless broadcast.
  if ((curCommandSet & commands) != commands) commandSetChanged = true;
  curCommandSet += commands;
}

void TView::DisableCommands(const TCommandSet& commands) {
  if (!(curCommandSet & commands).IsEmpty()) commandSetChanged = true;
  curCommandSet -= commands;
}

void TView::GetCommands(TCommandSet& commands) {
  commands = curCommandSet;
}

void TView::SetCommands(const TCommandSet& commands) {
  if (curCommandSet != commands) commandSetChanged = true;
  curCommandSet = commands;
}

void TView::ResetCommands() {
  curCommandSet = TCommandSet::All();
  curCommandSet -= TCommandSet{cmZoom, cmClose, cmResize, cmNext, cmPrev};
  // Unlike the other changes, a reset also drops any pending notice of a change.
  commandSetChanged = false;
}

// The event lives on the stack and is handled before the call returns. A null receiver counts as
// nobody handling it.
void* Message(TView* receiver, uint16_t what, uint16_t command, void* infoPtr) {
  if (receiver == nullptr) return nullptr;
  TEvent event;
  event.what = what;
  event.message.command = command;
  event.message.infoPtr = infoPtr;
  receiver->HandleEvent(event);
  return event.what == evNothing ? event.message.infoPtr : nullptr;
}

void Destroy(TView* view) {
  if (view == nullptr) return;
  // Taken out while the object is still whole: inside ~TView the derived part is gone, and virtual
  // calls on the view would reach only the base versions.
  if (view->owner != nullptr) view->owner->Delete(view);
  delete view;
}

}  // namespace tv
