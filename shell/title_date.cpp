/*
 * Shows the present date as one line of text and works out how long it stays true. Update reads
 * the clock and goes on only when RefreshDue accepts the new day of the month, while ShowNow skips
 * that test and ReformatLastShown works from the stored date without reading the clock. All three
 * end in Show, which stores the date and redraws only when the text differs.
 */
#include "shell/title_date.h"

#include <algorithm>

#include "shell/clock_text.h"
#include "tv/terminal/draw_buffer.h"

namespace qvl {

namespace {

constexpr int kSecondsPerDay = 24 * 60 * 60;

}  // namespace

TTitleDate::TTitleDate(const tv::TRect& bounds, platform::Clock& clock,
                       const TConfigState& settings)
    : tv::TView(bounds), clock_(clock) {
  Format = settings.DateFormat();
  DayOfWeek = settings.DateShowDayOfWeek();
}

void TTitleDate::Draw() {
  tv::TDrawBuffer buffer;
  const uint8_t color = MapColor(kColor);
  buffer.MoveChar(0, ' ', color, static_cast<size_t>(std::max(size.x, 0)));
  buffer.MoveStr(0, DateText, color);
  WriteLine(0, 0, size.x, 1, buffer);
}

std::string TTitleDate::FormatDateText(int year, int month, int day, int dayOfWeek) const {
  // The qvl:: is needed: inside the class the member string DateText hides the function of the
  // same name.
  return qvl::DateText(Format, DayOfWeek, year, month, day, dayOfWeek);
}

void TTitleDate::Update() {
  const platform::LocalDateTime now = clock_.Now();
  if (!RefreshDue(LastDate.day, static_cast<uint16_t>(now.day), Refresh)) return;
  Show(now);
}

void TTitleDate::Show(const platform::LocalDateTime& date) {
  // Stored before the text is compared, so that Update measures from this date even when the text
  // comes out the same.
  LastDate.year = static_cast<uint16_t>(date.year);
  LastDate.month = static_cast<uint16_t>(date.month);
  LastDate.day = static_cast<uint16_t>(date.day);
  LastDayOfWeek = static_cast<uint16_t>(date.dayOfWeek);
  std::string text =
      FormatDateText(date.year, date.month, date.day, date.dayOfWeek).substr(0, kTextCapacity);
  if (text == DateText) return;
  DateText = std::move(text);
  DrawView();
}

std::chrono::milliseconds TTitleDate::NextChangeIn() {
  const platform::LocalDateTime now = clock_.Now();
  const int secondOfDay = (now.hour * 60 + now.minute) * 60 + now.second;
  // At 23:59:58.25 the second of the day is 86398, which gives 2 * 1000 - 250 = 1750 ms.
  return std::chrono::milliseconds((kSecondsPerDay - secondOfDay) * 1000 - now.hundredths * 10);
}

void TTitleDate::ShowNow() {
  Show(clock_.Now());
}

void TTitleDate::ReformatLastShown() {
  if (LastDate.day == TDateTimeWords::kUnset) return;
  platform::LocalDateTime last;
  last.year = LastDate.year;
  last.month = LastDate.month;
  last.day = LastDate.day;
  last.dayOfWeek = LastDayOfWeek;
  Show(last);
}

}  // namespace qvl
