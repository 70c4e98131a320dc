// The "Configuration Installation" window: one centred line telling the user what the
// installation is doing, on the desktop without a modal loop until it is closed.
#pragma once

#include <string_view>

#include "tv/views/window.h"

namespace qvl {

// The window inserted into the desktop; null when it could not be made.
tv::TWindow* OpenMessageWindow(std::string_view text);
// Sends the window the close command, with which it closes itself.
void CloseMessageWindow(tv::TWindow* window);

}  // namespace qvl
