#include "tv/views/geometry.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

TEST(RectTest, IntersectKeepsTheSharedPartAndEmptiesDisjointRects) {
  TRect r(0, 0, 10, 5);
  r.Intersect(TRect(4, 2, 20, 20));
  EXPECT_EQ(r, TRect(4, 2, 10, 5));

  TRect disjoint(0, 0, 3, 3);
  disjoint.Intersect(TRect(5, 5, 8, 8));
  EXPECT_TRUE(disjoint.IsEmpty());
}

TEST(RectTest, UnionMoveGrowAndContains) {
  TRect r(2, 2, 4, 4);
  r.Union(TRect(0, 3, 3, 6));
  EXPECT_EQ(r, TRect(0, 2, 4, 6));
  r.Move(1, -1);
  EXPECT_EQ(r, TRect(1, 1, 5, 5));
  r.Grow(-1, -1);
  EXPECT_EQ(r, TRect(2, 2, 4, 4));
  EXPECT_TRUE(r.Contains({2, 2}));
  EXPECT_TRUE(r.Contains({3, 3}));
  EXPECT_FALSE(r.Contains({4, 3}));  // b lies just outside
  EXPECT_FALSE(r.Contains({3, 4}));
}

TEST(PointTest, Arithmetic) {
  EXPECT_EQ(TPoint(3, 4) + TPoint(1, -2), TPoint(4, 2));
  EXPECT_EQ(TPoint(3, 4) - TPoint(1, -2), TPoint(2, 6));
}

}  // namespace
}  // namespace tv
