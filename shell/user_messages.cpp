#include "shell/user_messages.h"

#include <algorithm>
#include <vector>

#include "tv/desktop.h"
#include "tv/message_box.h"
#include "tv/program.h"
#include "tv/static_text.h"

namespace qvl {

namespace {

// The message box's text area is its size less 5 columns and 5 rows.
constexpr int kTextMargin = 5;

// The lengths of the text's lines, without their control codes.
std::vector<int> LineLengths(std::string_view text) {
  std::vector<int> lengths(1, 0);
  for (char c : text) {
    if (c == tv::kLineBreak) {
      lengths.push_back(0);
    } else if (c != tv::kCentreCode) {
      ++lengths.back();
    }
  }
  if (lengths.size() > 1 && lengths.back() == 0) lengths.pop_back();
  return lengths;
}

// The standard box, made wider (up to the desktop's width) for long lines and taller for
// many, centred on the desktop.
tv::TRect ErrorBoxBounds(std::string_view text, tv::TPoint room) {
  const std::vector<int> lengths = LineLengths(text);
  const int longest = *std::max_element(lengths.begin(), lengths.end());
  const int width = std::max(tv::kMessageBoxSize.x, std::min(longest + kTextMargin + 1, room.x));
  const int textWidth = std::max(width - kTextMargin, 1);
  int rows = 0;
  for (int length : lengths) rows += std::max(1, (length + textWidth - 1) / textWidth);
  const int height = std::max(tv::kMessageBoxSize.y, rows + kTextMargin);
  tv::TRect bounds(0, 0, width, height);
  bounds.Move((room.x - width) / 2, (room.y - height) / 2);
  return bounds;
}

}  // namespace

std::string CentredLines(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) {
    text += '\x03';
    text += line;
    text += '\r';
  }
  return text;
}

void ShowErrorBox(platform::Console& console, std::string_view text) {
  console.Bell();
  const uint16_t options = tv::mfError | tv::mfOKButton;
  if (tv::TProgram::deskTop == nullptr) {
    tv::MessageBox(text, options);
    return;
  }
  tv::MessageBoxRect(ErrorBoxBounds(text, tv::TProgram::deskTop->size), text, options);
}

void ReportRecordProblem(platform::Console& console, const RecordFileOutcome& outcome) {
  const std::string text = RecordProblemMessage(outcome);
  if (!text.empty()) ShowErrorBox(console, text);
}

void ReportWriteFailure(platform::Console& console, std::string_view fileName,
                        platform::DosError error) {
  const std::string first = std::string(fileName) + " Could Not Be Written:";
  const std::string reason = std::string(platform::DosErrorText(error)) + ".";
  ShowErrorBox(console, CentredLines({first, reason}));
}

}  // namespace qvl
