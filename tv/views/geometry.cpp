/*
 * Corner arithmetic done in place, each call returning the rectangle so that calls chain.
 */
#include "tv/views/geometry.h"

#include <algorithm>

namespace tv {

TRect& TRect::Move(int dx, int dy) {
  a.x += dx;
  a.y += dy;
  b.x += dx;
  b.y += dy;
  return *this;
}

TRect& TRect::Grow(int dx, int dy) {
  a.x -= dx;
  a.y -= dy;
  b.x += dx;
  b.y += dy;
  return *this;
}

// Disjoint inputs leave crossed corners: x ranges 0..3 and 5..8 give a.x 5 and b.x 3, which
// IsEmpty reports.
TRect& TRect::Intersect(const TRect& r) {
  a.x = std::max(a.x, r.a.x);
  a.y = std::max(a.y, r.a.y);
  b.x = std::min(b.x, r.b.x);
  b.y = std::min(b.y, r.b.y);
  return *this;
}

TRect& TRect::Union(const TRect& r) {
  a.x = std::min(a.x, r.a.x);
  a.y = std::min(a.y, r.a.y);
  b.x = std::max(b.x, r.b.x);
  b.y = std::max(b.y, r.b.y);
  return *this;
}

}  // namespace tv
