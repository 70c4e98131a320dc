/*
 * Both commands take the same path: the clock's reading becomes an eight-character text, one
 * shared modal dialog edits it, fixed positions are read back as numbers, and the clock service is
 * asked to set them. The service's answer then decides between an error box, silence and a redraw
 * of the title row. The caller's string carries the data into the dialog and out again, and
 * nothing is kept between two calls.
 */
#include "shell/system_clock_dialogs.h"

#include "config/user_messages.h"
#include "shell/clock_text.h"
#include "shell/title_clock.h"
#include "shell/title_date.h"
#include "tv/app/program.h"
#include "tv/controls/button.h"
#include "tv/controls/input_line.h"
#include "tv/controls/label.h"
#include "tv/controls/static_text.h"
#include "tv/dialogs/dialog.h"
#include "tv/views/desktop.h"

namespace qvl {

namespace {

using tv::TRect;

// HH:MM:SS and MM/DD/YY are both eight characters long, so one limit serves both dialogs.
constexpr int kFieldLength = 8;
constexpr int kCenturyTurnYear = 80;

// What the dialog asks for.
struct FieldDialog {
  std::string_view title;
  std::string_view formatLine;
  std::string_view label;
  uint16_t helpCtx;
};

constexpr FieldDialog kTimeDialog{"Change System Time", "Time Format is HH:MM:SS", "~T~ime",
                                  hcChangeSystemTime};
constexpr FieldDialog kDateDialog{"Change System Date", "Date Format is MM/DD/YY", "~D~ate",
                                  hcChangeSystemDate};

// Characters `first` and `first` + 1 (counted from 0) of the text, or `empty` when there
// are none, read as a number (0 when they are no number).
int Part(std::string_view text, size_t first, std::string_view empty) {
  // The length is tested first because substr throws when it starts past the end. With "12:3",
  // position 3 gives "3" and position 6 gives nothing, so the default is used there.
  std::string_view part = first < text.size() ? text.substr(first, 2) : std::string_view();
  if (part.empty()) part = empty;
  return ReadDecimal(part).value_or(0);
}

uint16_t RunFieldDialog(const FieldDialog& kind, std::string& text) {
  tv::TProgram* app = tv::TProgram::application;
  // Without a running application there is nothing to run the dialog in; reporting a cancel makes
  // the commands leave the clock alone.
  if (app == nullptr) return tv::cmCancel;
  auto* dialog = new tv::TDialog(TRect(20, 6, 60, 15), kind.title);
  dialog->Insert(new tv::TStaticText(TRect(1, 2, 39, 3), std::string(1, tv::kCentreCode) +
                                                             std::string(kind.formatLine) +
                                                             std::string(1, tv::kLineBreak)));
  auto* field = new tv::TInputLine(TRect(18, 4, 28, 5), kFieldLength);
  dialog->Insert(field);
  dialog->Insert(new tv::TLabel(TRect(12, 4, 17, 5), kind.label, field));
  dialog->Insert(new tv::TButton(TRect(7, 6, 17, 8), "~O~k", tv::cmOK, tv::bfDefault));
  dialog->Insert(new tv::TButton(TRect(23, 6, 33, 8), "Cancel", tv::cmCancel, tv::bfNormal));
  // The buttons were inserted after the field, so the focus is put on the field explicitly and
  // typing goes there at once.
  field->Select();
  dialog->helpCtx = kind.helpCtx;
  // A dialog the application refuses counts as cancelled, and `text` keeps its value.
  if (app->ValidView(dialog) == nullptr) return tv::cmCancel;
  field->SetText(text);
  const uint16_t result = app->ModalHost()->ExecView(dialog);
  // The text has to be copied out before Destroy, since the field belongs to the dialog. After a
  // cancel the caller's string stays as it was.
  if (result != tv::cmCancel) text = field->text();
  tv::Destroy(dialog);
  return result;
}

// Tells the user when the host refused the change; an invalid value is dropped silently.
void TellRefusal(platform::Services& services, platform::ClockChange change,
                 std::string_view what) {
  const std::string notChanged = "The System " + std::string(what) + " Was Not Changed:";
  switch (change) {
    case platform::ClockChange::NotPermitted:
      ShowError(services,
                CentredText({notChanged, "Setting The Host Clock Needs", "Administrator Rights."}));
      break;
    case platform::ClockChange::Failed:
      ShowError(services, CentredText({notChanged, "The Host Refused The Change."}));
      break;
    case platform::ClockChange::Made:
    case platform::ClockChange::Invalid:
      break;
  }
}

}  // namespace

std::string TimeFieldText(const platform::LocalDateTime& now) {
  return TwoDigits(now.hour) + ":" + TwoDigits(now.minute) + ":" + TwoDigits(now.second);
}

std::string DateFieldText(const platform::LocalDateTime& now) {
  return TwoDigits(now.month) + "/" + TwoDigits(now.day) + "/" + TwoDigits(now.year % 100);
}

// Position alone counts, not the separators: "12:30" gives 12, 30 and the default 0 for the
// seconds, while a part such as "9:" is no number and gives 0.
TimeOfDay ReadTimeField(std::string_view text) {
  return {Part(text, 0, "00"), Part(text, 3, "00"), Part(text, 6, "00")};
}

CalendarDate ReadDateField(std::string_view text) {
  // The default passes through the same century rule as typed years: "80" becomes 1980, and "05"
  // becomes 2005. A signed part such as "-5" is a number to ReadDecimal, matches neither branch
  // and goes on to the clock unchanged.
  int year = Part(text, 6, "80");
  if (year >= 0 && year < kCenturyTurnYear) {
    year += 2000;
  } else if (year >= kCenturyTurnYear && year < 100) {
    year += 1900;
  }
  return {year, Part(text, 0, "01"), Part(text, 3, "01")};
}

uint16_t ChangeSystemTime(std::string& text) {
  return RunFieldDialog(kTimeDialog, text);
}

uint16_t ChangeSystemDate(std::string& text) {
  return RunFieldDialog(kDateDialog, text);
}

void ChangeSystemTimeCommand(platform::Services& services, TTitleClock* clock) {
  const platform::LocalDateTime now = services.clock.Now();
  std::string text = TimeFieldText(now);
  // OK on an emptied field has to stop here too: ReadTimeField would turn the empty text into
  // 00:00:00 and the clock would be set to midnight.
  if (ChangeSystemTime(text) == tv::cmCancel || text.empty()) return;
  const TimeOfDay time = ReadTimeField(text);
  // The field has no hundredths, so those read before the dialog opened are passed along with the
  // typed time.
  const platform::ClockChange change =
      services.clock.SetTime(time.hour, time.minute, time.second, now.hundredths);
  TellRefusal(services, change, "Time");
  if (change == platform::ClockChange::Made && clock != nullptr) clock->ShowNow();
}

void ChangeSystemDateCommand(platform::Services& services, TTitleDate* date) {
  std::string text = DateFieldText(services.clock.Now());
  // An empty text would otherwise be read as 1 January 1980.
  if (ChangeSystemDate(text) == tv::cmCancel || text.empty()) return;
  const CalendarDate wanted = ReadDateField(text);
  const platform::ClockChange change =
      services.clock.SetDate(wanted.year, wanted.month, wanted.day);
  TellRefusal(services, change, "Date");
  if (change == platform::ClockChange::Made && date != nullptr) date->ShowNow();
}

}  // namespace qvl
