// The About box: the product line and an OK button, centred on the desktop, run modally.
#pragma once

namespace qvl {

void ShowAboutBox();

}  // namespace qvl
