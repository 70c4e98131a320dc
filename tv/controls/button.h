// TButton, a push button: a face with its centred (or left-justified) title and "~" hot
// key, a one-column shadow on the right and a shadow row below, the default button in its
// own colour. Space or Enter when focused, Alt+hot key or the plain hot key anywhere in the
// dialog, a mouse click (pressed look while held, pressed on release inside) and, for the
// default button, the cmDefault broadcast press it; pressing posts its command (or
// broadcasts it with bfBroadcast). It is disabled while its command is disabled.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tv/views/view.h"

namespace tv {

// Button flags (TButton::flags).
inline constexpr uint8_t bfNormal = 0x00;
inline constexpr uint8_t bfDefault = 0x01;
inline constexpr uint8_t bfLeftJust = 0x02;
inline constexpr uint8_t bfBroadcast = 0x04;
inline constexpr uint8_t bfGrabFocus = 0x08;

class TButton : public TView {
 public:
  // Normal, default, focused and disabled text; normal, default and focused hot key; shadow.
  static constexpr std::string_view kPalette = "\x0A\x0B\x0C\x0D\x0E\x0E\x0E\x0F";
  // Shadow characters: top of the right column, the rest of it, the row below the face.
  static constexpr uint8_t kShadowTop = 0xDC;
  static constexpr uint8_t kShadowSide = 0xDB;
  static constexpr uint8_t kShadowBottom = 0xDF;

  TButton(const TRect& bounds, std::string_view title, uint16_t command, uint8_t flags);

  void Draw() override;
  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t aState, bool enable) override;

  // A button without bfDefault takes the default role while it has the focus; the button
  // with bfDefault gives it up meanwhile.
  void MakeDefault(bool enable);
  // Posts (or broadcasts) the command.
  virtual void Press();

  std::string title;
  uint16_t command;
  uint8_t flags;
  bool amDefault;

 private:
  void TrackMouse(TEvent& event);

  bool down_ = false;
};

}  // namespace tv
