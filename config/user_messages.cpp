/*
 * Composes the texts of errors, notes and questions and shows them in boxes sized to their lines.
 * The reporting functions build a text, through CentredText except for record file problems, and
 * pass it to ShowError, which rings the bell before ShowBox. Information and questions go straight
 * to ShowBox. There LineWidths measures the text and BoxBounds turns the widths into a rectangle
 * on the desktop.
 */
#include "config/user_messages.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "tv/app/program.h"
#include "tv/controls/static_text.h"
#include "tv/dialogs/message_box.h"
#include "tv/views/desktop.h"

namespace qvl {

namespace {

// A message box's text area is its size less 5 columns and 5 rows.
constexpr int kBoxMargin = 5;

// The printable length of each line of a box text.
std::vector<int> LineWidths(std::string_view text) {
  // Starting with one width keeps the result from ever being empty, which BoxBounds needs because
  // it dereferences the largest element.
  std::vector<int> widths{0};
  for (const char c : text) {
    if (c == tv::kLineBreak) {
      widths.push_back(0);
    } else if (c != tv::kCentreCode) {
      ++widths.back();
    }
  }
  // A closing line break opens a line that holds nothing, and CentredText ends each line that way.
  // Two lines of 5 and 9 characters give 5, 9, 0 and come back as 5, 9, so the box gets no spare
  // row. A single empty line stays.
  if (widths.size() > 1 && widths.back() == 0) widths.pop_back();
  return widths;
}

// At least the standard size; wide enough for the longest line while the desktop allows,
// and tall enough for the lines as wrapped at that width; centred on the desktop.
tv::TRect BoxBounds(std::string_view text, tv::TPoint room) {
  const std::vector<int> widths = LineWidths(text);
  const int longest = *std::max_element(widths.begin(), widths.end());
  // With a longest line of 60 on a desktop 80 wide this asks for 66 columns, leaving 61 for text.
  // The standard size is the outer bound, so it wins even on a smaller desktop.
  const int width = std::max(tv::kMessageBoxSize.x, std::min(longest + kBoxMargin + 1, room.x));
  // Keeps the divisor below at 1 or more.
  const int textWidth = std::max(width - kBoxMargin, 1);
  int rows = 0;
  // Rounds up to whole rows: 130 characters at a text width of 61 take (130 + 60) / 61 = 3 rows.
  // An empty line divides to 0 but still takes up one row.
  for (const int lineWidth : widths) rows += std::max(1, (lineWidth + textWidth - 1) / textWidth);
  const int height = std::max(tv::kMessageBoxSize.y, std::min(rows + kBoxMargin, room.y));
  tv::TRect bounds(0, 0, width, height);
  bounds.Move((room.x - width) / 2, (room.y - height) / 2);
  return bounds;
}

// A message box sized for its text once the desktop is there; the command that closed it.
uint16_t ShowBox(std::string_view text, uint16_t options) {
  // Before the desktop exists there is no room to measure, so the box keeps its standard size.
  if (tv::TProgram::deskTop == nullptr) return tv::MessageBox(text, options);
  return tv::MessageBoxRect(BoxBounds(text, tv::TProgram::deskTop->size), text, options);
}

}  // namespace

std::string CentredText(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (const std::string_view line : lines) {
    text += tv::kCentreCode;
    text += line;
    text += tv::kLineBreak;
  }
  return text;
}

void ShowError(platform::Services& services, std::string_view text) {
  ShowError(services.console, text);
}

void ShowError(platform::Console& console, std::string_view text) {
  console.Bell();
  ShowBox(text, tv::mfError | tv::mfOKButton);
}

void ShowInformation(std::string_view text) {
  ShowBox(text, tv::mfInformation | tv::mfOKButton);
}

uint16_t AskUser(std::string_view text, uint16_t buttons) {
  return ShowBox(text, tv::mfInformation | buttons);
}

void ReportFileError(platform::Services& services, std::string_view what, std::string_view fileName,
                     platform::DosError error) {
  // A named string, because CentredText receives only views and the text they point to must live
  // until it has copied them.
  const std::string reason = std::string(platform::DosErrorText(error)) + ".";
  ShowError(services, CentredText({what, fileName, reason}));
}

void ReportWriteFailure(platform::Services& services, std::string_view fileName,
                        platform::DosError error) {
  const std::string first = std::string(fileName) + " Could Not Be Written:";
  const std::string reason = std::string(platform::DosErrorText(error)) + ".";
  ShowError(services, CentredText({first, reason}));
}

void ReportCopyError(platform::Services& services, std::string_view source, std::string_view target,
                     platform::DosError error) {
  // The error passed in does not say which side of the copy failed, so the source is opened once
  // more to find out.
  platform::Result<std::unique_ptr<platform::File>> input =
      services.files.Open(source, platform::OpenMode::Read);
  if (!input) {
    // The reason shown here is that of this new attempt, not the copy's own error.
    ReportFileError(services, "Cannot Read", source, input.error());
    return;
  }
  // Releases the source before the box comes up, so it is not held open while the user reads.
  input->reset();
  ReportFileError(services, "Cannot Copy " + std::string(source) + " To", target, error);
}

void ReportRecordFileProblem(platform::Services& services, const RecordFileOutcome& outcome) {
  const std::string text = RecordProblemMessage(outcome);
  // An empty text means the outcome has nothing to report; without this test the bell would ring
  // for an empty box.
  if (!text.empty()) ShowError(services, text);
}

void ReportSetupMissing(platform::Services& services) {
  ShowError(services, CentredText({"QVLMGR.STP Does Not Exist.", "Nothing Was Loaded.",
                                   "Create It With Setup > Options (F7)."}));
}

}  // namespace qvl
