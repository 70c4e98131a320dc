/*
 * Appends colour changes to the output as text, with numbers unchecked.
 */
#include "platform/fake_console.h"

namespace platform {

void FakeConsole::SetColor(int foreground, int background) {
  output_ += "<color " + std::to_string(foreground) + "," + std::to_string(background) + ">";
}

}  // namespace platform
