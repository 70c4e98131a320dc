/*
 * Builds a modal dialog from a text and a set of option bits, runs it and hands back the command
 * that ended it. Calls that carry values go through FormatStr first, calls without bounds get a
 * centred rectangle, and all of them end in the plain-text MessageBoxRect. That function owns the
 * dialog from creation to Destroy. With no host to run in, the answer is cmCancel, as if the user
 * had declined.
 */
#include "tv/dialogs/message_box.h"

#include <array>
#include <vector>

#include "tv/controls/button.h"
#include "tv/controls/static_text.h"
#include "tv/dialogs/dialog.h"
#include "tv/views/screen_owner.h"

namespace tv {

namespace {

constexpr std::array<std::string_view, 4> kTitles = {"Warning", "Error", "Information", "Confirm"};

struct ButtonKind {
  uint16_t flag;
  std::string_view title;
  uint16_t command;
};

constexpr std::array<ButtonKind, 4> kButtons = {{{mfYesButton, "~Y~es", cmYes},
                                                 {mfNoButton, "~N~o", cmNo},
                                                 {mfOKButton, "O~K~", cmOK},
                                                 {mfCancelButton, "Cancel", cmCancel}}};

constexpr TPoint kButtonSize{10, 2};
constexpr int kButtonGap = 2;

// The group message boxes run in: the desktop, or the program when there is none.
TGroup* Host() {
  return TScreenOwner::instance != nullptr ? TScreenOwner::instance->ModalHost() : nullptr;
}

}  // namespace

// A value is appended whole and not scanned again, so a "%" inside it stays literal. "%d of %d"
// with the single value 3 gives "3 of ".
std::string FormatStr(std::string_view format, std::span<const FormatArg> params) {
  std::string result;
  size_t next = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c != '%' || i + 1 >= format.size()) {
      result += c;
      continue;
    }
    const char kind = format[i + 1];
    if (kind == '%') {
      result += '%';
      ++i;
    } else if (kind == 's' || kind == 'd') {
      if (next < params.size()) result += params[next++].Text();
      ++i;
    } else {
      // Only the "%" is copied here; the character after it goes through the loop as ordinary
      // text.
      result += c;
    }
  }
  return result;
}

uint16_t MessageBoxRect(const TRect& bounds, std::string_view text, uint16_t options) {
  TGroup* host = Host();
  if (host == nullptr) return cmCancel;
  // The mask keeps the index within the four titles whatever button bits are set.
  auto* dialog = new TDialog(bounds, kTitles[options & 0x03]);
  const TPoint size = dialog->size;
  dialog->Insert(new TStaticText(TRect(3, 2, size.x - 2, size.y - 3), text));

  std::vector<TButton*> buttons;
  for (const ButtonKind& kind : kButtons) {
    if ((options & kind.flag) == 0) continue;
    const uint8_t flags = buttons.empty() ? bfDefault : bfNormal;
    buttons.push_back(
        new TButton(TRect(0, 0, kButtonSize.x, kButtonSize.y), kind.title, kind.command, flags));
  }
  // There is one gap fewer than buttons: two buttons take 2 * 12 - 2 = 22 columns, so in a box 40
  // wide they start at columns 9 and 21.
  const int rowWidth = static_cast<int>(buttons.size()) * (kButtonSize.x + kButtonGap) - kButtonGap;
  int x = (size.x - rowWidth) / 2;
  for (TButton* button : buttons) {
    dialog->Insert(button);
    button->MoveTo(x, size.y - 3);
    x += kButtonSize.x + kButtonGap;
  }
  if (!buttons.empty()) buttons.front()->Select();

  const uint16_t result = host->ExecView(dialog);
  // ExecView leaves the dialog alive, so it is freed here, after its result has been taken.
  Destroy(dialog);
  return result;
}

uint16_t MessageBoxRect(const TRect& bounds, std::string_view format,
                        std::initializer_list<FormatArg> params, uint16_t options) {
  return MessageBoxRect(bounds, FormatStr(format, std::span(params.begin(), params.size())),
                        options);
}

uint16_t MessageBox(std::string_view text, uint16_t options) {
  TGroup* host = Host();
  if (host == nullptr) return cmCancel;
  TRect bounds(0, 0, kMessageBoxSize.x, kMessageBoxSize.y);
  // The bounds are relative to the host: one of 80 by 23 puts the box at column 20, row 7.
  bounds.Move((host->size.x - kMessageBoxSize.x) / 2, (host->size.y - kMessageBoxSize.y) / 2);
  return MessageBoxRect(bounds, text, options);
}

uint16_t MessageBox(std::string_view format, std::initializer_list<FormatArg> params,
                    uint16_t options) {
  return MessageBox(FormatStr(format, std::span(params.begin(), params.size())), options);
}

}  // namespace tv
