/*
 * Runs the two display-settings dialogs and carries a confirmed choice to the record, the
 * title-row view and the state file. A command goes through RunDisplayCommand, which loads the
 * record into the caller's holder, calls the dialog function and writes the record only when that
 * returns cmOK. The dialog functions fill the controls from the record and hand the dialog to
 * RunOnDesktop, whose callback can reopen it after an OK. The view is told to reformat its last
 * value whichever way the dialog ended.
 */
#include "shell/display_settings_dialogs.h"

#include <functional>
#include <optional>

#include "config/activation_records.h"
#include "config/user_messages.h"
#include "shell/clock_text.h"
#include "shell/title_clock.h"
#include "shell/title_date.h"
#include "tv/app/program.h"
#include "tv/controls/button.h"
#include "tv/controls/check_boxes.h"
#include "tv/controls/input_line.h"
#include "tv/controls/label.h"
#include "tv/controls/radio_buttons.h"
#include "tv/dialogs/dialog.h"
#include "tv/views/desktop.h"

namespace qvl {

namespace {

using tv::TRect;

constexpr std::string_view kRefreshRangeMessage = "Refresh rate must be between 0 and 59 seconds.";

// Borrowed pointers to controls that belong to the dialog once inserted; they are valid only as
// long as that dialog exists.
struct ClockControls {
  tv::TRadioButtons* format = nullptr;
  tv::TCheckBoxes* seconds = nullptr;
  tv::TInputLine* refresh = nullptr;
};

struct DateControls {
  tv::TRadioButtons* format = nullptr;
  tv::TCheckBoxes* dayOfWeek = nullptr;
};

tv::TDialog* BuildClockDialog(ClockControls& controls) {
  auto* dialog = new tv::TDialog(TRect(23, 4, 57, 17), "Change Clock Display");
  dialog->helpCtx = hcClockDisplay;
  // The button's position is the stored value: the first is 0 (kClock12Hour) and the second 1
  // (kClock24Hour), so the order must follow those constants.
  controls.format =
      new tv::TRadioButtons(TRect(5, 3, 30, 5), {"~1~2 hour  (am/pm)", "~2~4 hour  (Military)"});
  dialog->Insert(controls.format);
  dialog->Insert(new tv::TLabel(TRect(5, 2, 22, 3), "~F~ormat", controls.format));
  // A single box occupies bit 0, so a ticked box gives 1, the one value that kShown accepts.
  controls.seconds = new tv::TCheckBoxes(TRect(5, 6, 30, 7), {"Display ~S~econds"});
  dialog->Insert(controls.seconds);
  // The length limit comes from the record's own capacity constant for this text, which keeps the
  // input line and the record in step.
  controls.refresh = new tv::TInputLine(TRect(19, 8, 23, 9),
                                        static_cast<int>(TConfigState::kClockUpdateTextCapacity));
  dialog->Insert(controls.refresh);
  dialog->Insert(new tv::TLabel(TRect(4, 8, 18, 9), "~U~pdate (Secs)", controls.refresh));
  dialog->Insert(new tv::TButton(TRect(8, 10, 18, 12), "~O~k", tv::cmOK, tv::bfDefault));
  dialog->Insert(new tv::TButton(TRect(20, 10, 30, 12), "Cancel", tv::cmCancel, tv::bfNormal));
  return dialog;
}

tv::TDialog* BuildDateDialog(DateControls& controls) {
  auto* dialog = new tv::TDialog(TRect(20, 4, 60, 16), "Change Date Display");
  dialog->helpCtx = hcDateDisplay;
  // As with the clock, positions are stored values: 0, 1 and 2 must stay in the order of
  // kDateMonthDayYear, kDateDayMonthYear and kDateYearMonthDay.
  controls.format = new tv::TRadioButtons(
      TRect(7, 3, 33, 6),
      {"~A~merican  (MM/DD/YY)", "~E~uropean  (DD/MM/YY)", "~J~apanese  (YY/MM/DD)"});
  dialog->Insert(controls.format);
  dialog->Insert(new tv::TLabel(TRect(7, 2, 14, 3), "~F~ormat", controls.format));
  controls.dayOfWeek = new tv::TCheckBoxes(TRect(7, 7, 33, 8), {"Display ~D~ay of Week"});
  dialog->Insert(controls.dayOfWeek);
  dialog->Insert(new tv::TButton(TRect(13, 9, 23, 11), "~O~k", tv::cmOK, tv::bfDefault));
  dialog->Insert(new tv::TButton(TRect(25, 9, 35, 11), "Cancel", tv::cmCancel, tv::bfNormal));
  return dialog;
}

// The dialog run modally on the desktop as long as `again` asks for it after an OK; cmCancel
// without running it when the program refuses it. The dialog is destroyed.
uint16_t RunOnDesktop(
    tv::TDialog* dialog, const std::function<bool()>& again = [] { return false; }) {
  tv::TProgram* app = tv::TProgram::application;
  if (app == nullptr || app->ValidView(dialog) == nullptr) return tv::cmCancel;
  tv::TGroup* host = app->ModalHost();
  uint16_t result = tv::cmCancel;
  // `again` is called only after an OK and while the dialog still exists, so it can read the
  // controls and, by returning true, run the same dialog again with its contents kept. Every
  // command other than cmOK is reported as cmCancel.
  do {
    result = host->ExecView(dialog) == tv::cmOK ? tv::cmOK : tv::cmCancel;
  } while (result == tv::cmOK && again());
  tv::Destroy(dialog);
  return result;
}

// "0" and "59" pass; "60", "-1", "5s" and an empty text give none.
std::optional<int> RefreshSeconds(std::string_view text) {
  const std::optional<int> seconds = ReadDecimal(text);
  if (!seconds || *seconds < 0 || *seconds > kLongestRefresh) return std::nullopt;
  return seconds;
}

// Reads a record that the command may write back: none when QVLMGR.CFG exists but cannot be
// read, since writing would replace what it holds with the default record.
std::unique_ptr<TConfigState> ReadRecordToChange(platform::Services& services) {
  RecordRead<TConfigState> read =
      ReadRecordTellingProblems<TConfigState>(services, kStateRecordFile);
  // A record that was read is used whatever the status says. Without one, only Unreadable stops
  // the command; the other outcomes go on with the default record.
  if (read.record) return std::move(read.record);
  if (read.outcome.status == RecordStatus::Unreadable) return nullptr;
  return std::make_unique<TConfigState>(DefaultConfigState());
}

void RunDisplayCommand(platform::Services& services, std::unique_ptr<TConfigState>& holder,
                       const std::function<uint16_t(TConfigState&)>& dialog) {
  // A null result ends the command with `holder` empty and no dialog shown. Otherwise `holder`
  // owns the record until the reset at the end, so the reference given to `dialog` must not be
  // kept beyond the call.
  holder = ReadRecordToChange(services);
  if (holder == nullptr) return;
  if (dialog(*holder) == tv::cmOK) {
    // The clock view has taken its new settings by now, so after a failed write the screen shows
    // them while the file does not hold them.
    const platform::DosError written = WriteRecordFile(services.files, kStateRecordFile, *holder);
    if (written != platform::DosError::None) {
      ReportWriteFailure(services, kStateRecordFile, written);
    }
  }
  holder.reset();
}

}  // namespace

uint16_t ChangeClockDisplay(platform::Services& services, TConfigState& record,
                            TTitleClock& clock) {
  ClockControls controls;
  tv::TDialog* dialog = BuildClockDialog(controls);
  controls.format->SetValue(record.ClockFormat());
  controls.seconds->SetValue(record.ClockSeconds());
  controls.refresh->SetText(record.ClockUpdateText());
  controls.format->Select();
  // The callback copies the controls into the record before checking the interval. After a
  // rejected "75" the record therefore holds that text, and a Cancel that follows does not undo
  // it; callers must rely on the record only when the result is cmOK.
  const uint16_t result = RunOnDesktop(dialog, [&] {
    record.SetClockFormat(controls.format->value());
    record.SetClockSeconds(controls.seconds->value());
    record.SetClockUpdateText(controls.refresh->text());
    if (RefreshSeconds(record.ClockUpdateText())) return false;
    ShowError(services, kRefreshRangeMessage);
    return true;
  });
  if (result == tv::cmOK) {
    // The optional has a value here, because cmOK is returned only after the callback has returned
    // false, which requires an interval from 0 to 59.
    clock.SetRefresh(*RefreshSeconds(record.ClockUpdateText()));
    clock.Format = record.ClockFormat();
    clock.Seconds = record.ClockSeconds();
    clock.RefreshText = record.ClockUpdateText();
  }
  clock.ReformatLastShown();
  return result;
}

uint16_t ChangeDateDisplay(TConfigState& record, TTitleDate& date) {
  DateControls controls;
  tv::TDialog* dialog = BuildDateDialog(controls);
  controls.format->SetValue(record.DateFormat());
  controls.dayOfWeek->SetValue(record.DateShowDayOfWeek());
  controls.format->Select();
  // With no callback passed, the default one returns false and the first OK ends the dialog.
  const uint16_t result = RunOnDesktop(dialog);
  if (result == tv::cmOK) {
    record.SetDateFormat(controls.format->value());
    record.SetDateShowDayOfWeek(controls.dayOfWeek->value());
    date.Format = record.DateFormat();
    date.DayOfWeek = record.DateShowDayOfWeek();
  }
  date.ReformatLastShown();
  return result;
}

void ClockDisplayCommand(platform::Services& services, std::unique_ptr<TConfigState>& holder,
                         TTitleClock& clock) {
  RunDisplayCommand(services, holder, [&](TConfigState& record) {
    return ChangeClockDisplay(services, record, clock);
  });
}

void DateDisplayCommand(platform::Services& services, std::unique_ptr<TConfigState>& holder,
                        TTitleDate& date) {
  RunDisplayCommand(services, holder,
                    [&](TConfigState& record) { return ChangeDateDisplay(record, date); });
}

}  // namespace qvl
