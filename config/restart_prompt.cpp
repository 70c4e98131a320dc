#include "config/restart_prompt.h"

#include "tv/app/program.h"
#include "tv/controls/button.h"
#include "tv/controls/static_text.h"
#include "tv/dialogs/dialog.h"
#include "tv/dialogs/message_box.h"
#include "tv/views/command_set.h"
#include "tv/views/desktop.h"

namespace qvl {

namespace {

constexpr std::string_view kRebootText = "\x03Press Any Key To Reboot.";
constexpr tv::TPoint kButtonSize{10, 2};

class TAnyKeyBox : public tv::TDialog {
 public:
  explicit TAnyKeyBox(const tv::TRect& bounds) : tv::TDialog(bounds, "Information") {
    Insert(new tv::TStaticText(tv::TRect(3, 2, size.x - 2, size.y - 3), kRebootText));
    auto* ok = new tv::TButton(tv::TRect(0, 0, kButtonSize.x, kButtonSize.y), "O~K~", tv::cmOK,
                               tv::bfDefault);
    Insert(ok);
    ok->MoveTo((size.x - kButtonSize.x) / 2, size.y - 3);
    ok->Select();
  }

  // The status line turns only enabled commands' keys into commands, and help comes only
  // from such a command: with the commands off, every key reaches the box. Off only once
  // the box runs, as selecting it turns the window commands on; the caller's ExecView puts
  // the commands back as they were.
  uint16_t Execute() override {
    tv::TCommandSet keysOnly = tv::TCommandSet::All();
    keysOnly -= tv::cmOK;
    DisableCommands(keysOnly);
    return tv::TDialog::Execute();
  }

  void HandleEvent(tv::TEvent& event) override {
    if (event.what == tv::evKeyDown) {
      EndModal(tv::cmOK);
      ClearEvent(event);
      return;
    }
    tv::TDialog::HandleEvent(event);
  }
};

}  // namespace

void PressAnyKeyToReboot() {
  tv::TGroup* host = tv::TProgram::deskTop;
  if (host == nullptr) host = tv::TProgram::application;
  if (host == nullptr) return;
  tv::TRect bounds(0, 0, tv::kMessageBoxSize.x, tv::kMessageBoxSize.y);
  bounds.Move((host->size.x - tv::kMessageBoxSize.x) / 2,
              (host->size.y - tv::kMessageBoxSize.y) / 2);

  auto* box = new TAnyKeyBox(bounds);
  host->ExecView(box);
  tv::Destroy(box);
}

}  // namespace qvl
