// TTitleDate, the date at the left of the title row (columns 2 to 16). It takes its order
// and the day name setting from the display settings of QVLMGR.CFG, re-reads the system
// date at every Update (the application's idle work) and shows a new text when the day of
// the month has changed; the view is redrawn only when the text it shows changes.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "core/config_state.h"
#include "platform/clock.h"
#include "shell/date_time_words.h"
#include "tv/views/view.h"

namespace qvl {

class TTitleDate : public tv::TView {
 public:
  static constexpr size_t kTextCapacity = 15;
  // Colour 2 of the application's palette: the menu bar's normal text.
  static constexpr uint8_t kColor = 2;

  // Date order and day name are taken from `settings`.
  TTitleDate(const tv::TRect& bounds, platform::Clock& clock, const TConfigState& settings);

  void Draw() override;
  virtual std::string FormatDateText(int year, int month, int day, int dayOfWeek) const;
  // Reads the date; when the day has changed, remembers it and shows its text.
  virtual void Update();

  // The time until the day changes (midnight), from the clock's present moment, rounded up
  // to the next hundredth of a second.
  std::chrono::milliseconds NextChangeIn();
  // Shows the present date at once.
  void ShowNow();
  // Forms the text anew from the date last shown, in the present format; nothing when no
  // date was shown yet.
  void ReformatLastShown();

  // A copy of DateFormat and of DateShowDayOfWeek.
  uint16_t Format = 0;
  uint16_t DayOfWeek = 0;
  // The date last shown: only year, month and day are set.
  TDateTimeWords LastDate;
  uint16_t LastDayOfWeek = TDateTimeWords::kUnset;
  // Days between refreshes: always 1.
  uint8_t Refresh = 1;
  std::string DateText;

 private:
  void Show(const platform::LocalDateTime& date);

  platform::Clock& clock_;
};

}  // namespace qvl
