// TConfigState, the configuration state record of QVLMGR.CFG: which configuration is in
// effect, which one was last copied into the root files and where its copies are, and the
// date and time display settings. Also the default record used when the file is missing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "tv/objects/object.h"
#include "tv/objects/stream.h"

namespace qvl {

class TConfigState : public tv::TStreamable {
 public:
  static constexpr uint16_t kTypeNumber = 10011;
  static constexpr size_t kDescriptionCapacity = 45;
  static constexpr size_t kCopyCapacity = 79;
  static constexpr size_t kReservedTextCapacity = 45;
  static constexpr size_t kClockUpdateTextCapacity = 2;

  TConfigState(std::string_view activeDescription, std::string_view copiedDescription,
               std::string_view autoexecCopy, std::string_view configCopy, uint16_t reservedWord,
               std::string_view reservedText, uint32_t reservedLong1, uint32_t reservedLong2,
               uint16_t clockFormat, uint16_t clockSeconds, std::string_view clockUpdateText,
               uint16_t dateFormat, uint16_t dateShowDayOfWeek);
  explicit TConfigState(tv::TStream& stream);

  static std::unique_ptr<tv::TStreamable> Load(tv::TStream& stream);
  void Store(tv::TStream& stream) const override;

  const std::string& ActiveDescription() const { return activeDescription_; }
  const std::string& CopiedDescription() const { return copiedDescription_; }
  const std::string& AutoexecCopy() const { return autoexecCopy_; }
  const std::string& ConfigCopy() const { return configCopy_; }
  uint16_t ReservedWord() const { return reservedWord_; }
  const std::string& ReservedText() const { return reservedText_; }
  uint32_t ReservedLong1() const { return reservedLong1_; }
  uint32_t ReservedLong2() const { return reservedLong2_; }
  // 0: 12-hour clock with "am"/"pm"; 1: 24-hour clock.
  uint16_t ClockFormat() const { return clockFormat_; }
  // 1: the clock shows seconds.
  uint16_t ClockSeconds() const { return clockSeconds_; }
  // Seconds between clock refreshes as decimal text.
  const std::string& ClockUpdateText() const { return clockUpdateText_; }
  // 0: MM/DD/YY; 1: DD/MM/YY; 2: YY/MM/DD.
  uint16_t DateFormat() const { return dateFormat_; }
  // 1: the date is preceded by the day name.
  uint16_t DateShowDayOfWeek() const { return dateShowDayOfWeek_; }

  void SetActiveDescription(std::string_view value);
  void SetCopiedDescription(std::string_view value);
  void SetAutoexecCopy(std::string_view value);
  void SetConfigCopy(std::string_view value);
  void SetClockFormat(uint16_t value) { clockFormat_ = value; }
  void SetClockSeconds(uint16_t value) { clockSeconds_ = value; }
  void SetClockUpdateText(std::string_view value);
  void SetDateFormat(uint16_t value) { dateFormat_ = value; }
  void SetDateShowDayOfWeek(uint16_t value) { dateShowDayOfWeek_ = value; }

 private:
  std::string activeDescription_;
  std::string copiedDescription_;
  std::string autoexecCopy_;
  std::string configCopy_;
  uint16_t reservedWord_ = 0;
  std::string reservedText_;
  uint32_t reservedLong1_ = 0;
  uint32_t reservedLong2_ = 0;
  uint16_t clockFormat_ = 0;
  uint16_t clockSeconds_ = 0;
  std::string clockUpdateText_;
  uint16_t dateFormat_ = 0;
  uint16_t dateShowDayOfWeek_ = 0;
};

// "Standard Configuration" in the root, copies "C:\QVLMGR\DEFAULT.A" and
// "C:\QVLMGR\DEFAULT.C", a 24-hour clock with seconds refreshed every second, MM/DD/YY
// without the day name.
TConfigState DefaultConfigState();

}  // namespace qvl
