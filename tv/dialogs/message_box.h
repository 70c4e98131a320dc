// Message boxes: a modal dialog on the desktop titled by its kind (warning, error,
// information, confirmation) with a static text and a centred row of buttons chosen by
// flags ("~Y~es", "~N~o", "O~K~", "Cancel", in that order, the first one default); the
// result is the command of the button that closed it (cmCancel for Esc). The text may be a
// format with %s and %d taking the given values in turn, and %% for a percent sign.
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "tv/views/geometry.h"

namespace tv {

// Kinds (the low two bits) and buttons of a message box.
inline constexpr uint16_t mfWarning = 0x0000;
inline constexpr uint16_t mfError = 0x0001;
inline constexpr uint16_t mfInformation = 0x0002;
inline constexpr uint16_t mfConfirmation = 0x0003;
inline constexpr uint16_t mfYesButton = 0x0100;
inline constexpr uint16_t mfNoButton = 0x0200;
inline constexpr uint16_t mfOKButton = 0x0400;
inline constexpr uint16_t mfCancelButton = 0x0800;
inline constexpr uint16_t mfYesNoCancel = mfYesButton | mfNoButton | mfCancelButton;
inline constexpr uint16_t mfOKCancel = mfOKButton | mfCancelButton;

// The size of the box MessageBox centres on the desktop.
inline constexpr TPoint kMessageBoxSize{40, 9};

// One value for a format: a text or a whole number, kept as the text it stands for.
class FormatArg {
 public:
  FormatArg(std::string_view text) : text_(text) {}
  FormatArg(const char* text) : text_(text != nullptr ? text : "") {}
  FormatArg(const std::string& text) : text_(text) {}
  FormatArg(char c) : text_(1, c) {}
  template <std::integral Number>
  requires(!std::same_as<Number, char> && !std::same_as<Number, bool>) FormatArg(Number number)
      : text_(std::to_string(number)) {}

  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

// The format with each %s or %d replaced by the next value (nothing once they run out)
// and %% by "%"; any other "%" stays as it is.
std::string FormatStr(std::string_view format, std::span<const FormatArg> params);

// A box of kMessageBoxSize centred on the desktop.
uint16_t MessageBox(std::string_view text, uint16_t options);
uint16_t MessageBox(std::string_view format, std::initializer_list<FormatArg> params,
                    uint16_t options);
// A box at `bounds`, relative to the desktop.
uint16_t MessageBoxRect(const TRect& bounds, std::string_view text, uint16_t options);
uint16_t MessageBoxRect(const TRect& bounds, std::string_view format,
                        std::initializer_list<FormatArg> params, uint16_t options);

}  // namespace tv
