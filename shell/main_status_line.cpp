#include "shell/main_status_line.h"

#include <algorithm>

#include "tv/commands.h"
#include "tv/keys.h"

namespace qvl {

tv::TStatusLine* NewMainStatusLine(tv::TRect extent) {
  extent.a.y = std::max(extent.a.y, extent.b.y - 1);
  return new tv::TStatusLine(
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
