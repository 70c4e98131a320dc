/*
 * Checks rectangle and point arithmetic, in which a rectangle includes its corner a but ends just
 * before b, so that rectangles sharing only an edge have no cell in common.
 */
#include "tv/views/geometry.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

TEST(RectTest, IntersectKeepsTheSharedPartAndEmptiesDisjointRects) {
  TRect r(0, 0, 10, 5);
  // The result takes the larger of the two a corners and the smaller of the two b corners.
  r.Intersect(TRect(4, 2, 20, 20));
  EXPECT_EQ(r, TRect(4, 2, 10, 5));

  TRect disjoint(0, 0, 3, 3);
  disjoint.Intersect(TRect(5, 5, 8, 8));
  // Only emptiness is checked, not which bounds an empty result has.
  EXPECT_TRUE(disjoint.IsEmpty());
}

TEST(RectTest, UnionMoveGrowAndContains) {
  TRect r(2, 2, 4, 4);
  r.Union(TRect(0, 3, 3, 6));
  EXPECT_EQ(r, TRect(0, 2, 4, 6));
  r.Move(1, -1);
  EXPECT_EQ(r, TRect(1, 1, 5, 5));
  // A negative amount shrinks every side: a goes from (1, 1) to (2, 2) and b from (5, 5) to (4,
  // 4).
  r.Grow(-1, -1);
  EXPECT_EQ(r, TRect(2, 2, 4, 4));
  EXPECT_TRUE(r.Contains({2, 2}));
  EXPECT_TRUE(r.Contains({3, 3}));
  EXPECT_FALSE(r.Contains({4, 3}));  // b lies just outside
  EXPECT_FALSE(r.Contains({3, 4}));
}

TEST(RectTest, ContainsAndOverlapsOtherRects) {
  const TRect r(2, 2, 6, 5);
  EXPECT_TRUE(r.Contains(r));
  EXPECT_TRUE(r.Contains(TRect(3, 3, 6, 5)));
  EXPECT_FALSE(r.Contains(TRect(3, 3, 7, 5)));  // one column past b
  EXPECT_TRUE(r.Overlaps(TRect(5, 4, 9, 9)));   // the corner cell (5,4) is shared
  EXPECT_FALSE(r.Overlaps(TRect(6, 2, 9, 5)));  // side by side
  EXPECT_FALSE(r.Overlaps(TRect(2, 5, 6, 8)));  // one below the other
  EXPECT_FALSE(r.Overlaps(TRect(3, 3, 3, 4)));  // empty
}

TEST(PointTest, Arithmetic) {
  EXPECT_EQ(TPoint(3, 4) + TPoint(1, -2), TPoint(4, 2));
  EXPECT_EQ(TPoint(3, 4) - TPoint(1, -2), TPoint(2, 6));
}

}  // namespace
}  // namespace tv
