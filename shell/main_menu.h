// The main program's menu tree: eight submenus on the menu bar (Configuration, Edit,
// Search, System, Setup, Files, Window, Help) with every item's hot letter, key text, hot
// key, command and help context.
#pragma once

#include <memory>

#include "tv/menus/menu.h"

namespace qvl {

std::unique_ptr<tv::TMenu> MainMenu();

}  // namespace qvl
