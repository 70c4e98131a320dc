// Points and rectangles in character cells: the coordinates every view, event and drawing
// call uses. A rectangle runs from its top-left corner `a` (inside) to `b` (just outside).
#pragma once

#include <algorithm>

namespace tv {

struct TPoint {
  int x = 0;
  int y = 0;

  TPoint& operator+=(const TPoint& other) {
    x += other.x;
    y += other.y;
    return *this;
  }
  TPoint& operator-=(const TPoint& other) {
    x -= other.x;
    y -= other.y;
    return *this;
  }
  friend TPoint operator+(TPoint left, const TPoint& right) { return left += right; }
  friend TPoint operator-(TPoint left, const TPoint& right) { return left -= right; }
  bool operator==(const TPoint&) const = default;
};

struct TRect {
  TPoint a;
  TPoint b;

  TRect() = default;
  TRect(int ax, int ay, int bx, int by) : a{ax, ay}, b{bx, by} {}
  TRect(TPoint topLeft, TPoint bottomRight) : a(topLeft), b(bottomRight) {}

  // Moves both corners by (dx, dy).
  TRect& Move(int dx, int dy);
  // Moves the top-left corner by (-dx, -dy) and the bottom-right one by (dx, dy).
  TRect& Grow(int dx, int dy);
  // Keeps only the part shared with `r` (empty when they do not overlap).
  TRect& Intersect(const TRect& r);
  // Becomes the smallest rectangle holding both.
  TRect& Union(const TRect& r);
  bool Contains(const TPoint& p) const {
    return p.x >= a.x && p.x < b.x && p.y >= a.y && p.y < b.y;
  }
  // True when `r` lies wholly within this rectangle.
  bool Contains(const TRect& r) const {
    return r.a.x >= a.x && r.a.y >= a.y && r.b.x <= b.x && r.b.y <= b.y;
  }
  // True when the two share at least one cell.
  bool Overlaps(const TRect& r) const {
    return std::max(a.x, r.a.x) < std::min(b.x, r.b.x) &&
           std::max(a.y, r.a.y) < std::min(b.y, r.b.y);
  }
  bool IsEmpty() const { return a.x >= b.x || a.y >= b.y; }
  int Width() const { return b.x - a.x; }
  int Height() const { return b.y - a.y; }
  bool operator==(const TRect&) const = default;
};

}  // namespace tv
