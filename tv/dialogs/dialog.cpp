/*
 * Turns Esc and Enter into queued events and the closing commands into the end of a modal run,
 * each after TWindow has had the event, so the queued cmCancel comes back through HandleEvent and
 * ends the dialog there.
 */
#include "tv/dialogs/dialog.h"

namespace tv {

TDialog::TDialog(const TRect& bounds, std::string_view aTitle)
    : TWindow(bounds, aTitle, wnNoNumber) {
  growMode = 0;
  flags = wfMove | wfClose;
  palette = wpGrayWindow;
}

TPalette TDialog::GetPalette() const {
  return TPalette(kGrayPalette);
}

void TDialog::HandleEvent(TEvent& event) {
  TWindow::HandleEvent(event);
  switch (event.what) {
    case evKeyDown:
      if (event.keyDown.keyCode == kbEsc) {
        TEvent cancel = TEvent::Command(cmCancel);
        PutEvent(cancel);
        ClearEvent(event);
      } else if (event.keyDown.keyCode == kbEnter) {
        TEvent pressDefault = TEvent::Broadcast(cmDefault);
        PutEvent(pressDefault);
        ClearEvent(event);
      }
      break;
    case evCommand:
      switch (event.message.command) {
        case cmOK:
        case cmCancel:
        case cmYes:
        case cmNo:
          // Outside a modal run the command is left uncleared.
          if ((state & sfModal) != 0) {
            EndModal(event.message.command);
            ClearEvent(event);
          }
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

bool TDialog::Valid(uint16_t command) {
  // No control is asked about cmCancel, so none can keep the dialog open.
  return command == cmCancel || TGroup::Valid(command);
}

}  // namespace tv
