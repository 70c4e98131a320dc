/*
 * Lets an installation run with nobody present: questions are accepted with the options as loaded,
 * progress and windows are objects that show nothing, and only error texts reach the console.
 */
#include "install/unattended_ui.h"

#include <string>

#include "tv/controls/static_text.h"
#include "tv/views/commands.h"

namespace qvl {

namespace {

class SilentProgress : public CopyProgress {
 public:
  void StartFile(uint16_t, std::string_view, std::string_view) override {}
  void BytesCopied(uint32_t) override {}
};

}  // namespace

std::string PlainLines(std::string_view boxText) {
  std::string lines;
  for (const char c : boxText) {
    if (c == tv::kLineBreak) {
      lines += '\n';
    } else if (c != tv::kCentreCode) {
      lines += c;
    }
  }
  // A text without a final break, such as "INSTALL.CFG Not Found.", gets one here; an empty text
  // stays empty.
  if (!lines.empty() && lines.back() != '\n') lines += '\n';
  return lines;
}

uint16_t UnattendedUi::RunIntroduction() {
  return tv::cmOK;
}

uint16_t UnattendedUi::ChangeInstallOptions(TSetupRecord& setup) {
  // Nobody can fill in an empty field, so the run is cancelled rather than asked again.
  if (setup.DefaultDir().empty() || setup.BootDrive1().empty()) {
    ShowError("Destination and Boot Drive Must Be Specified.");
    return tv::cmCancel;
  }
  return tv::cmOK;
}

void UnattendedUi::ShowError(std::string_view text) {
  console_.Write(PlainLines(text));
}

std::unique_ptr<CopyProgress> UnattendedUi::OpenCopyProgress(const TInstallConfig&) {
  return std::make_unique<SilentProgress>();
}

std::unique_ptr<OpenedWindow> UnattendedUi::OpenMessageWindow(std::string_view) {
  return std::make_unique<OpenedWindow>();
}

}  // namespace qvl
