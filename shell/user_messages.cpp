#include "shell/user_messages.h"

#include "tv/message_box.h"

namespace qvl {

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
  tv::MessageBox(text, tv::mfError | tv::mfOKButton);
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
