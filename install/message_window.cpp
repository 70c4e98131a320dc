/*
 * Opens a small non-modal window on the desktop and later closes it by command; the caller keeps
 * the returned pointer between the two calls, and a null one is accepted when closing.
 */
#include "install/message_window.h"

#include <string>

#include "tv/app/program.h"
#include "tv/controls/static_text.h"
#include "tv/views/desktop.h"

namespace qvl {

tv::TWindow* OpenMessageWindow(std::string_view text) {
  tv::TProgram* app = tv::TProgram::application;
  if (app == nullptr || tv::TProgram::deskTop == nullptr) return nullptr;
  auto* window =
      new tv::TWindow(tv::TRect(8, 2, 58, 8), "Configuration Installation", tv::wnNoNumber);
  window->options |= tv::ofCentered;
  window->palette = tv::wpGrayWindow;
  // Assigned, not added, so moving and resizing are off; wfClose must stay, since a window without
  // it ignores cmClose.
  window->flags = tv::wfClose;
  window->state &= static_cast<uint16_t>(~tv::sfShadow);
  window->Insert(new tv::TStaticText(tv::TRect(1, 2, 49, 5),
                                     std::string(1, tv::kCentreCode) + std::string(text)));
  return app->InsertWindow(window);
}

void CloseMessageWindow(tv::TWindow* window) {
  if (window == nullptr) return;
  tv::Message(window, tv::evCommand, tv::cmClose, window);
}

}  // namespace qvl
