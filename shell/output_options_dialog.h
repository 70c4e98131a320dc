// The "File Output Options" dialog, which asks whether a file is to be viewed or printed.
#pragma once

#include <cstdint>

namespace qvl {

// What AskOutputMode returns besides cmCancel.
inline constexpr uint16_t kOutputView = 0;
inline constexpr uint16_t kOutputPrint = 1;

// Runs the dialog modally on the desktop: kOutputView or kOutputPrint for the chosen radio
// button when it ends with "Ok", cmCancel when it is cancelled (or cannot be shown).
uint16_t AskOutputMode();

}  // namespace qvl
