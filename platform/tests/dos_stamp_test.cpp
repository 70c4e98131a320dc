/*
 * Checks the packing of dates and times into DOS stamps, the way back, and the limits of both.
 */
#include "platform/dos_stamp.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(DosStamp, PacksFieldsAsDosDoes) {
  const DosStamp stamp = PackDosStamp({1994, 6, 15, 0, 13, 45, 31, 0});
  EXPECT_EQ(stamp.date, (14 << 9) | (6 << 5) | 15);
  // Seconds are stored in steps of two: 31 becomes 15 and comes back as 30.
  EXPECT_EQ(stamp.time, (13 << 11) | (45 << 5) | 15);
  const LocalDateTime back = UnpackDosStamp(stamp);
  EXPECT_EQ(back.year, 1994);
  EXPECT_EQ(back.month, 6);
  EXPECT_EQ(back.day, 15);
  EXPECT_EQ(back.hour, 13);
  EXPECT_EQ(back.minute, 45);
  EXPECT_EQ(back.second, 30);
  // The weekday is not stored but worked out from the date; the packed value had 0.
  EXPECT_EQ(back.dayOfWeek, 3);  // Wednesday
}

TEST(DosStamp, YearsOutsideTheStampRangeAreClamped) {
  // 0x21 is month 1 and day 1 with year 0, which is 1980-01-01.
  EXPECT_EQ(PackDosStamp({1975, 5, 5, 0, 5, 5, 5, 0}), (DosStamp{0x21, 0}));
  const LocalDateTime last = UnpackDosStamp(PackDosStamp({2200, 1, 1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(last.year, 2107);
  EXPECT_EQ(last.month, 12);
  EXPECT_EQ(last.second, 58);
}

TEST(DosStamp, HostTimesRoundTripThroughLocalTime) {
  const DosStamp stamp = PackDosStamp({2010, 10, 10, 0, 22, 33, 44, 0});
  EXPECT_EQ(DosStampFromTime(TimeFromDosStamp(stamp)), stamp);
  EXPECT_EQ(DosStampFromTime(TimeFromDosStamp(stamp) + 1), stamp);  // two-second steps
  // Time 0 lies before 1980, so it gives the earliest stamp.
  EXPECT_EQ(DosStampFromTime(0), PackDosStamp(LocalDateTime{}));
}

}  // namespace
}  // namespace platform
