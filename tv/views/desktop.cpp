/*
 * Arranges the desktop's windows and switches between them. Tile and Cascade both count the
 * visible tileable windows, call TileError and move nothing if the rectangle is too small, and
 * otherwise place the windows from front to back, counting positions down. Tile takes its grid
 * from MostEqualDivisors and each rectangle from TileLayout. Commands go to the group first, and
 * the desktop acts on cmNext and cmPrev afterwards.
 */
#include "tv/views/desktop.h"

#include "tv/views/background.h"

namespace tv {

namespace {

bool IsTileable(const TView* view) {
  return (view->options & ofTileable) != 0 && (view->state & sfVisible) != 0;
}

// The integer square root, rounded down.
int ISqr(int n) {
  int root = 0;
  while ((root + 1) * (root + 1) <= n) ++root;
  return root;
}

// Splits n into columns x rows as near to a square as n allows; `favorY` gives the larger
// factor to the rows.
void MostEqualDivisors(int n, int& columns, int& rows, bool favorY) {
  // Needs n >= 1, since a root of 0 would be a divisor here; Tile returns early for no windows.
  // For 7 the root 2 becomes 3, giving 2 columns of 3 rows when favorY is set.
  int i = ISqr(n);
  if (n % i != 0 && n % (i + 1) == 0) ++i;
  if (i < n / i) i = n / i;
  if (favorY) {
    columns = n / i;
    rows = i;
  } else {
    rows = n / i;
    columns = i;
  }
}

// Neighbouring windows compute their common edge with the same arguments, so rounding leaves
// neither gap nor overlap: 0 to 80 in three parts gives 0, 26, 53 and 80.
int DividerLoc(int lo, int hi, int num, int pos) {
  return static_cast<int>(static_cast<long>(hi - lo) * pos / num + lo);
}

struct TileLayout {
  int columns = 1;
  int rows = 1;
  int leftOver = 0;  // columns that take one row more

  // The rectangle of window `pos`; the last `leftOver` columns hold rows + 1 windows.
  TRect Rect(int pos, const TRect& r) const {
    // Positions below d lie in the shorter columns. Seven windows in 2 columns of 3 rows leave one
    // over, so d is 3: positions 0 to 2 fill the first column, and 3 to 6 the second, four high.
    const int d = (columns - leftOver) * rows;
    int x;
    int y;
    int rowsHere = rows;
    if (pos < d) {
      x = pos / rows;
      y = pos % rows;
    } else {
      x = (pos - d) / (rows + 1) + (columns - leftOver);
      y = (pos - d) % (rows + 1);
      rowsHere = rows + 1;
    }
    return TRect(DividerLoc(r.a.x, r.b.x, columns, x), DividerLoc(r.a.y, r.b.y, rowsHere, y),
                 DividerLoc(r.a.x, r.b.x, columns, x + 1),
                 DividerLoc(r.a.y, r.b.y, rowsHere, y + 1));
  }
};

}  // namespace

TDeskTop::TDeskTop(const TRect& bounds) : TGroup(bounds) {
  growMode = gfGrowHiX | gfGrowHiY;
  background = InitBackground(GetExtent());
  if (background != nullptr) Insert(background);
}

TBackground* TDeskTop::InitBackground(TRect bounds) {
  return new TBackground(bounds, TBackground::kDefaultPattern);
}

void TDeskTop::Tile(const TRect& r) {
  int count = 0;
  for (TView* view : SubViews()) count += IsTileable(view) ? 1 : 0;
  if (count == 0) return;
  TileLayout layout;
  MostEqualDivisors(count, layout.columns, layout.rows, !tileColumnsFirst);
  if (r.Width() / layout.columns == 0 || r.Height() / layout.rows == 0) {
    TileError();
    return;
  }
  layout.leftOver = count % layout.columns;
  // The frontmost window takes the last place.
  int pos = count - 1;
  Lock();
  ForEach([&](TView* view) {
    if (!IsTileable(view)) return;
    view->Locate(layout.Rect(pos, r));
    --pos;
  });
  Unlock();
}

void TDeskTop::Cascade(const TRect& r) {
  int count = 0;
  TView* rearmost = nullptr;
  for (TView* view : SubViews()) {
    if (IsTileable(view)) {
      ++count;
      rearmost = view;
    }
  }
  if (count == 0) return;
  TPoint min;
  TPoint max;
  rearmost->SizeLimits(min, max);
  if (min.x > r.Width() - count || min.y > r.Height() - count) {
    TileError();
    return;
  }
  // The frontmost window is the furthest in.
  int offset = count - 1;
  Lock();
  ForEach([&](TView* view) {
    if (!IsTileable(view) || offset < 0) return;
    TRect place = r;
    // Only the top left corner moves, so the windows share the bottom right corner of `r`.
    place.a.x += offset;
    place.a.y += offset;
    view->Locate(place);
    --offset;
  });
  Unlock();
}

void TDeskTop::TileError() {}

void TDeskTop::HandleEvent(TEvent& event) {
  TGroup::HandleEvent(event);
  if (event.what != evCommand) return;
  switch (event.message.command) {
    case cmNext:
      // If Valid refuses, the selection stays as it is, but the command still counts as handled
      // and is cleared below.
      if (Valid(cmReleasedFocus)) SelectNext(false);
      break;
    case cmPrev:
      if (Valid(cmReleasedFocus) && current != nullptr) current->PutInFrontOf(background);
      break;
    default:
      return;
  }
  ClearEvent(event);
}

}  // namespace tv
