// TTitleClock, the time at the right of the title row (columns 69 to 79). It takes its
// format from the display settings of QVLMGR.CFG, re-reads the system clock at every Update
// (the application's idle work) and shows a new text once the refresh interval has passed
// since the second last shown, or the minute has turned; the view is redrawn only when the
// text it shows changes. NextChangeIn tells the application how long it may wait for input
// before the shown text changes, so that it sleeps between changes.
//
// The rule is followed second by second: an Update after a quiet spell first takes the
// seconds it did not see, as if it had run at each of them, so the clock shows what it
// would show had it been updated all along.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "core/config_state.h"
#include "platform/clock.h"
#include "shell/date_time_words.h"
#include "tv/views/view.h"

namespace qvl {

class TTitleClock : public tv::TView {
 public:
  static constexpr size_t kTextCapacity = 10;
  // Colour 2 of the application's palette: the menu bar's normal text.
  static constexpr uint8_t kColor = 2;

  // Format, seconds and refresh interval are taken from `settings`.
  TTitleClock(const tv::TRect& bounds, platform::Clock& clock, const TConfigState& settings);

  void Draw() override;
  // Reads the clock; when the refresh interval has passed, remembers the time and shows its
  // text.
  virtual void Update();
  std::string FormatClock(int hour, int minute, int second) const;
  // Takes `seconds` into 0..59 and shows it in RefreshText right-aligned in two columns.
  void SetRefresh(int seconds);

  // The time until Update will show a text other than the one shown, counted from the
  // clock's present moment and rounded up to the next hundredth of a second.
  std::chrono::milliseconds NextChangeIn();
  // Shows the present time at once, whatever the refresh interval (after the desktop was
  // away for a while).
  void ShowNow();
  // Forms the text anew from the time last shown, in the present format; nothing when no
  // time was shown yet.
  void ReformatLastShown();

  // A copy of ClockFormat, of ClockSeconds and the refresh interval as text.
  uint16_t Format = 0;
  uint16_t Seconds = 0;
  std::string RefreshText;
  // Seconds between refreshes, 0 to 59.
  uint8_t Refresh = 0;
  // The time last shown: only hour, minute and second are set.
  TDateTimeWords LastTime;
  std::string TimeText;

 private:
  // The clock's present moment as seconds counted from a fixed day.
  long long PresentSecond(platform::LocalDateTime& now);
  // The first second Update has not yet taken, for the present second `present`.
  long long FirstSecondToTake(long long present) const;
  // Stores the time and its text, redrawing when the text changed.
  void Show(int hour, int minute, int second);
  void ShowSecond(long long moment);
  // The first second from which Update would show a text other than the one shown, taking
  // seconds from the first it has not taken; none when no change comes within the catch-up
  // span. For `present` at or after the last call and within that span from it.
  std::optional<long long> NextChangeFrom(long long present);
  // The second NextChangeFrom found for the present state, while nothing it depends on has
  // changed since (the application asks at every pass of its loop, mostly within one second).
  std::optional<long long> KnownChange(long long present) const;

  platform::Clock& clock_;
  // The second Update last ran at; none before the first call.
  std::optional<long long> lastCall_;

  // Everything the next change depends on besides the present second.
  struct ChangeKey {
    long long lastCall = 0;
    uint16_t lastSecond = 0;
    uint8_t refresh = 0;
    uint16_t format = 0;
    uint16_t seconds = 0;
    std::string text;
    bool operator==(const ChangeKey&) const = default;
  };
  ChangeKey PresentKey() const;
  struct KnownNextChange {
    ChangeKey key;
    long long moment = 0;
  };
  std::optional<KnownNextChange> nextChange_;
};

}  // namespace qvl
