#include "shell/main_status_line.h"

#include <algorithm>

#include "tv/terminal/keys.h"
#include "tv/views/commands.h"

namespace qvl {

namespace {

// The framework hands mouse presses on the status line to it before the application's own
// event filter sees them, so the line ignores right-button and two-button presses itself.
class TMainStatusLine : public tv::TStatusLine {
 public:
  using tv::TStatusLine::TStatusLine;

  void HandleEvent(tv::TEvent& event) override {
    if (event.what == tv::evMouseDown && event.mouse.buttons != tv::mbLeft) {
      ClearEvent(event);
      return;
    }
    tv::TStatusLine::HandleEvent(event);
  }
};

}  // namespace

tv::TStatusLine* NewMainStatusLine(tv::TRect extent) {
  extent.a.y = std::max(extent.a.y, extent.b.y - 1);
  return new TMainStatusLine(
      extent, {tv::TStatusDef(0, 0xFFFF,
                              {tv::TStatusItem("~F1~ Help", tv::kbF1, tv::cmHelp),
                               tv::TStatusItem("~F2~ Save", tv::kbF2, tv::cmSave),
                               tv::TStatusItem("~F5~ Zoom", tv::kbF5, tv::cmZoom),
                               tv::TStatusItem("~F6~ Next", tv::kbF6, tv::cmNext),
                               tv::TStatusItem("~F10~ Menu", tv::kbF10, tv::cmMenu),
                               tv::TStatusItem("~Alt-F3~ Close", tv::kbAltF3, tv::cmClose),
                               tv::TStatusItem("~Alt-X~ Exit", tv::kbAltX, tv::cmQuit),
                               tv::TStatusItem("", tv::kbCtrlF5, tv::cmResize)})});
}

}  // namespace qvl
