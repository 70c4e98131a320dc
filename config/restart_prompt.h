// The "Press Any Key To Reboot." box: an information box with an O~K~ button, like the
// framework's message box, that any key closes, as its text says. While it waits, the keys
// that would otherwise become commands (F1 help, Alt-X, F10, ...) are plain keys too: the
// program's commands are off until the box closes.
#pragma once

namespace qvl {

// Shows the box centred on the desktop and waits until a key, the button or the close icon
// closes it.
void PressAnyKeyToReboot();

}  // namespace qvl
