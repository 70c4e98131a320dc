/*
 * Builds, reads and writes the configuration state record and supplies its default values. Texts
 * are cut to their capacities on construction and in the setters, while numbers are stored
 * unchecked. The stream constructor and Store must go through the same fields in the same order
 * with the same capacities, because the stored form carries no field names.
 */
#include "core/config_state.h"

#include "core/fixed_string.h"

namespace qvl {

// The reserved values can be given only here or by a stream, as they have no setters. The format
// and switch words are not checked against the values their getters describe.
TConfigState::TConfigState(std::string_view activeDescription, std::string_view copiedDescription,
                           std::string_view autoexecCopy, std::string_view configCopy,
                           uint16_t reservedWord, std::string_view reservedText,
                           uint32_t reservedLong1, uint32_t reservedLong2, uint16_t clockFormat,
                           uint16_t clockSeconds, std::string_view clockUpdateText,
                           uint16_t dateFormat, uint16_t dateShowDayOfWeek)
    : activeDescription_(CutToCapacity(activeDescription, kDescriptionCapacity)),
      copiedDescription_(CutToCapacity(copiedDescription, kDescriptionCapacity)),
      autoexecCopy_(CutToCapacity(autoexecCopy, kCopyCapacity)),
      configCopy_(CutToCapacity(configCopy, kCopyCapacity)),
      reservedWord_(reservedWord),
      reservedText_(CutToCapacity(reservedText, kReservedTextCapacity)),
      reservedLong1_(reservedLong1),
      reservedLong2_(reservedLong2),
      clockFormat_(clockFormat),
      clockSeconds_(clockSeconds),
      clockUpdateText_(CutToCapacity(clockUpdateText, kClockUpdateTextCapacity)),
      dateFormat_(dateFormat),
      dateShowDayOfWeek_(dateShowDayOfWeek) {}

// The reads happen in the order the members are declared in the class, whatever the order of this
// list. A member moved there would shift the fields that follow it in existing files.
TConfigState::TConfigState(tv::TStream& stream)
    : activeDescription_(stream.ReadString(kDescriptionCapacity)),
      copiedDescription_(stream.ReadString(kDescriptionCapacity)),
      autoexecCopy_(stream.ReadString(kCopyCapacity)),
      configCopy_(stream.ReadString(kCopyCapacity)),
      reservedWord_(stream.ReadWord()),
      reservedText_(stream.ReadString(kReservedTextCapacity)),
      reservedLong1_(stream.ReadLong()),
      reservedLong2_(stream.ReadLong()),
      clockFormat_(stream.ReadWord()),
      clockSeconds_(stream.ReadWord()),
      clockUpdateText_(stream.ReadString(kClockUpdateTextCapacity)),
      dateFormat_(stream.ReadWord()),
      dateShowDayOfWeek_(stream.ReadWord()) {}

// Stream errors are not examined here; whoever calls this has to look at the stream's status.
std::unique_ptr<tv::TStreamable> TConfigState::Load(tv::TStream& stream) {
  return std::make_unique<TConfigState>(stream);
}

// The reserved fields are written back as they were read, so a load and a store keep their
// contents and the later fields stay in place.
void TConfigState::Store(tv::TStream& stream) const {
  stream.WriteString(activeDescription_, kDescriptionCapacity);
  stream.WriteString(copiedDescription_, kDescriptionCapacity);
  stream.WriteString(autoexecCopy_, kCopyCapacity);
  stream.WriteString(configCopy_, kCopyCapacity);
  stream.WriteWord(reservedWord_);
  stream.WriteString(reservedText_, kReservedTextCapacity);
  stream.WriteLong(reservedLong1_);
  stream.WriteLong(reservedLong2_);
  stream.WriteWord(clockFormat_);
  stream.WriteWord(clockSeconds_);
  stream.WriteString(clockUpdateText_, kClockUpdateTextCapacity);
  stream.WriteWord(dateFormat_);
  stream.WriteWord(dateShowDayOfWeek_);
}

void TConfigState::SetActiveDescription(std::string_view value) {
  activeDescription_ = CutToCapacity(value, kDescriptionCapacity);
}

void TConfigState::SetCopiedDescription(std::string_view value) {
  copiedDescription_ = CutToCapacity(value, kDescriptionCapacity);
}

// Holds up to 79 characters. A longer path is cut rather than refused, and would then name a
// different file.
void TConfigState::SetAutoexecCopy(std::string_view value) {
  autoexecCopy_ = CutToCapacity(value, kCopyCapacity);
}

void TConfigState::SetConfigCopy(std::string_view value) {
  configCopy_ = CutToCapacity(value, kCopyCapacity);
}

// Two characters are enough for intervals up to 99 seconds. The text is not checked to be a
// number.
void TConfigState::SetClockUpdateText(std::string_view value) {
  clockUpdateText_ = CutToCapacity(value, kClockUpdateTextCapacity);
}

// Returns a fresh record by value and touches no file, so the caller decides whether to store it.
TConfigState DefaultConfigState() {
  // After the two paths come the four reserved values (0, empty, 0, 0), then clock format 1,
  // seconds 1 and the update text "1", and last date format 0 and day name 0. The numbers convert
  // to one another silently, so keep their order when changing one.
  return TConfigState("Standard Configuration", "Standard Configuration", "C:\\QVLMGR\\DEFAULT.A",
                      "C:\\QVLMGR\\DEFAULT.C", 0, "", 0, 0, 1, 1, "1", 0, 0);
}

}  // namespace qvl
