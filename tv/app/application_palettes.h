// The three application palettes (colour, black-and-white, monochrome): the standard 63
// entries followed by the help window's 8, 71 PC text attributes each. Entry 1 is the
// desktop, 2-7 menus and status line, 8-15 blue, 16-23 cyan and 24-31 gray windows, 32-63
// gray dialogs, 64-71 the help window.
#pragma once

#include "tv/terminal/terminal.h"
#include "tv/views/palette.h"

namespace tv {

inline constexpr size_t kApplicationPaletteSize = 71;

const TPalette& AppColorPalette();
const TPalette& AppBlackWhitePalette();
const TPalette& AppMonochromePalette();
// The palette for a screen mode.
const TPalette& AppPaletteFor(ScreenMode mode);

}  // namespace tv
