#include "shell/title_clock.h"

#include <algorithm>

#include "shell/clock_text.h"
#include "tv/terminal/draw_buffer.h"

namespace qvl {

namespace {

constexpr long long kSecondsPerMinute = 60;
constexpr long long kSecondsPerDay = 24 * 60 * 60;
// Two minutes of seconds lead to the same text from any state, as each passes a minute turn,
// which is always due; a longer quiet spell is taken from its last two minutes.
constexpr long long kLongestCatchUp = 2 * kSecondsPerMinute;

uint16_t SecondOfMinute(long long moment) {
  return static_cast<uint16_t>(moment % kSecondsPerMinute);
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

long long TTitleClock::PresentSecond(platform::LocalDateTime& now) {
  now = clock_.Now();
  const std::chrono::sys_days day{std::chrono::year(now.year) / now.month / now.day};
  return day.time_since_epoch().count() * kSecondsPerDay +
         (now.hour * 60LL + now.minute) * kSecondsPerMinute + now.second;
}

long long TTitleClock::FirstSecondToTake(long long present) const {
  // A clock set back starts afresh at the present second.
  if (!lastCall_ || *lastCall_ >= present) return present;
  return std::max(*lastCall_ + 1, present - kLongestCatchUp);
}

void TTitleClock::Update() {
  platform::LocalDateTime now;
  const long long present = PresentSecond(now);
  const std::optional<long long> change = KnownChange(present);
  std::optional<long long> shown;
  for (long long moment = FirstSecondToTake(present); moment <= present; ++moment) {
    if (!RefreshDue(LastTime.second, SecondOfMinute(moment), Refresh)) continue;
    LastTime.second = SecondOfMinute(moment);
    shown = moment;
  }
  lastCall_ = present;
  if (!shown) return;
  if (change && *shown < *change) {
    // The text stays as it is: only the time is taken, without forming the text again.
    const long long ofDay = *shown % kSecondsPerDay;
    LastTime.hour = static_cast<uint16_t>(ofDay / 3600);
    LastTime.minute = static_cast<uint16_t>(ofDay / kSecondsPerMinute % 60);
    return;
  }
  ShowSecond(*shown);
}

void TTitleClock::ShowSecond(long long moment) {
  const long long ofDay = moment % kSecondsPerDay;
  Show(static_cast<int>(ofDay / 3600), static_cast<int>(ofDay / kSecondsPerMinute % 60),
       SecondOfMinute(moment));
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

TTitleClock::ChangeKey TTitleClock::PresentKey() const {
  return {lastCall_.value_or(0), LastTime.second, Refresh, Format, Seconds, TimeText};
}

std::optional<long long> TTitleClock::KnownChange(long long present) const {
  // Within the catch-up span of the last call, Update starts from the second after it,
  // whatever the present second: the change found then holds until the state changes.
  if (!nextChange_ || !lastCall_ || present < *lastCall_ ||
      present > *lastCall_ + kLongestCatchUp) {
    return std::nullopt;
  }
  if (nextChange_->key != PresentKey()) return std::nullopt;
  return nextChange_->moment;
}

std::optional<long long> TTitleClock::NextChangeFrom(long long present) {
  long long moment = present + 1;
  if (!lastCall_ || *lastCall_ < present) moment = FirstSecondToTake(present);
  uint16_t last = LastTime.second;
  for (; moment <= present + kLongestCatchUp; ++moment) {
    if (!RefreshDue(last, SecondOfMinute(moment), Refresh)) continue;
    last = SecondOfMinute(moment);
    const long long ofDay = moment % kSecondsPerDay;
    const std::string text = FormatClock(static_cast<int>(ofDay / 3600),
                                         static_cast<int>(ofDay / kSecondsPerMinute % 60), last)
                                 .substr(0, kTextCapacity);
    if (text != TimeText) return moment;
  }
  return std::nullopt;
}

std::chrono::milliseconds TTitleClock::NextChangeIn() {
  platform::LocalDateTime now;
  const long long present = PresentSecond(now);
  // Update's rule followed on from the first second it has not taken, until the text would
  // change; that second may have come already.
  std::optional<long long> moment = KnownChange(present);
  if (!moment) {
    moment = NextChangeFrom(present);
    if (moment && lastCall_ && present >= *lastCall_ && present <= *lastCall_ + kLongestCatchUp) {
      nextChange_ = KnownNextChange{PresentKey(), *moment};
    }
  }
  const long long due = moment.value_or(present + kLongestCatchUp + 1);
  const long long ms = (due - present) * 1000 - now.hundredths * 10;
  return std::chrono::milliseconds(std::max(ms, 0LL));
}

void TTitleClock::ShowNow() {
  platform::LocalDateTime now;
  lastCall_ = PresentSecond(now);
  Show(now.hour, now.minute, now.second);
}

void TTitleClock::ReformatLastShown() {
  if (LastTime.second == TDateTimeWords::kUnset) return;
  Show(LastTime.hour, LastTime.minute, LastTime.second);
}

}  // namespace qvl
