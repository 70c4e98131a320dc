#include "shell/title_clock.h"

#include <algorithm>

#include "shell/clock_text.h"
#include "tv/terminal/draw_buffer.h"

namespace qvl {

namespace {

constexpr int kSecondsPerMinute = 60;
constexpr int kSecondsPerDay = 24 * 60 * 60;
// Far enough ahead to pass a minute turn, which always shows a new text.
constexpr int kLookAheadSeconds = 2 * kSecondsPerMinute;

int SecondOfDay(const platform::LocalDateTime& now) {
  return (now.hour * 60 + now.minute) * kSecondsPerMinute + now.second;
}

}  // namespace

TTitleClock::TTitleClock(const tv::TRect& bounds, platform::Clock& clock,
                         const TConfigState& settings)
    : tv::TView(bounds), clock_(clock) {
  Format = settings.ClockFormat();
  Seconds = settings.ClockSeconds();
  RefreshText = settings.ClockUpdateText();
  SetRefresh(ReadDecimal(RefreshText).value_or(0));
}

void TTitleClock::Draw() {
  tv::TDrawBuffer buffer;
  const uint8_t color = MapColor(kColor);
  buffer.MoveChar(0, ' ', color, static_cast<size_t>(std::max(size.x, 0)));
  buffer.MoveStr(0, TimeText, color);
  WriteLine(0, 0, size.x, 1, buffer);
}

void TTitleClock::Update() {
  const platform::LocalDateTime now = clock_.Now();
  if (!RefreshDue(LastTime.second, static_cast<uint16_t>(now.second), Refresh)) return;
  Show(now.hour, now.minute, now.second);
}

void TTitleClock::Show(int hour, int minute, int second) {
  LastTime.hour = static_cast<uint16_t>(hour);
  LastTime.minute = static_cast<uint16_t>(minute);
  LastTime.second = static_cast<uint16_t>(second);
  std::string text = FormatClock(hour, minute, second).substr(0, kTextCapacity);
  if (text == TimeText) return;
  TimeText = std::move(text);
  DrawView();
}

std::string TTitleClock::FormatClock(int hour, int minute, int second) const {
  return ClockText(Format, Seconds, hour, minute, second);
}

void TTitleClock::SetRefresh(int seconds) {
  seconds = std::clamp(seconds, 0, kLongestRefresh);
  Refresh = static_cast<uint8_t>(seconds);
  RefreshText = std::to_string(seconds);
  if (RefreshText.size() < 2) RefreshText.insert(0, 1, ' ');
}

std::chrono::milliseconds TTitleClock::NextChangeIn() {
  const platform::LocalDateTime now = clock_.Now();
  const int start = SecondOfDay(now);
  // Update's steps followed second by second, as if it ran at each of them.
  uint16_t last = LastTime.second;
  std::string shown = TimeText;
  int ahead = 1;
  for (; ahead < kLookAheadSeconds; ++ahead) {
    const int moment = (start + ahead) % kSecondsPerDay;
    const int second = moment % kSecondsPerMinute;
    if (!RefreshDue(last, static_cast<uint16_t>(second), Refresh)) continue;
    last = static_cast<uint16_t>(second);
    const std::string text = FormatClock(moment / 3600, moment / kSecondsPerMinute % 60, second)
                                 .substr(0, kTextCapacity);
    if (text != shown) break;
  }
  return std::chrono::milliseconds(ahead * 1000 - now.hundredths * 10);
}

void TTitleClock::ShowNow() {
  const platform::LocalDateTime now = clock_.Now();
  Show(now.hour, now.minute, now.second);
}

void TTitleClock::ReformatLastShown() {
  if (LastTime.second == TDateTimeWords::kUnset) return;
  Show(LastTime.hour, LastTime.minute, LastTime.second);
}

}  // namespace qvl
