/*
 * Builds and copies the tree of items behind a menu, and keeps each item's disabled flag and the
 * item a menu opens on. An item owns its submenu, so copying an item clones the whole branch below
 * it, while a move hands the branch over. Pointers to items are addresses inside the `items`
 * vector, so adding or removing items can make them stale.
 */
#include "tv/menus/menu.h"

#include <cctype>
#include <utility>

#include "tv/views/view.h"

namespace tv {

TMenuItem::TMenuItem(std::string_view name, uint16_t command, KeyCode keyCode, uint16_t helpCtx,
                     std::string_view param)
    : name(name),
      command(command),
      disabled(!TView::CommandEnabled(command)),
      keyCode(keyCode),
      helpCtx(helpCtx),
      param(param) {}

TMenuItem::TMenuItem(const TMenuItem& other)
    : name(other.name),
      command(other.command),
      disabled(other.disabled),
      keyCode(other.keyCode),
      helpCtx(other.helpCtx),
      param(other.param),
      subMenu(other.subMenu ? std::make_unique<TMenu>(*other.subMenu) : nullptr) {}

TMenuItem& TMenuItem::operator=(const TMenuItem& other) {
  // The copy is finished before the old submenu is released, so an item can be assigned from one
  // inside its own submenu.
  if (this != &other) *this = TMenuItem(other);
  return *this;
}

TMenuItem::TMenuItem(TMenuItem&&) noexcept = default;
TMenuItem& TMenuItem::operator=(TMenuItem&&) noexcept = default;
TMenuItem::~TMenuItem() = default;

char TMenuItem::HotLetter() const {
  const size_t marker = name.find('~');
  // "E~x~it" gives 'X'; a lone "~" at the end and an empty "~~" give 0.
  if (marker == std::string::npos || marker + 1 >= name.size() || name[marker + 1] == '~') {
    return 0;
  }
  return static_cast<char>(std::toupper(static_cast<unsigned char>(name[marker + 1])));
}

TSubMenu::TSubMenu(std::string_view name, KeyCode keyCode, uint16_t helpCtx,
                   std::initializer_list<TMenuItem> items)
    : TSubMenu(name, keyCode, helpCtx, TMenu(items)) {}

TSubMenu::TSubMenu(std::string_view name, KeyCode keyCode, uint16_t helpCtx, TMenu menu) {
  this->name = name;
  this->keyCode = keyCode;
  this->helpCtx = helpCtx;
  subMenu = std::make_unique<TMenu>(std::move(menu));
}

TMenu::TMenu(std::initializer_list<TMenuItem> items) : items(items) {}

TMenu::TMenu(std::vector<TMenuItem> items) : items(std::move(items)) {}

TMenuItem* TMenu::Default() {
  if (items.empty()) return nullptr;
  // `items` is public and may have shrunk since the default was set, so an index past the end
  // falls back to the first item.
  return &items[default_ < items.size() ? default_ : 0];
}

void TMenu::SetDefault(const TMenuItem* item) {
  const size_t index = IndexOf(item);
  if (index < items.size()) default_ = index;
}

size_t TMenu::IndexOf(const TMenuItem* item) const {
  for (size_t i = 0; i < items.size(); ++i) {
    if (&items[i] == item) return i;
  }
  return items.size();
}

bool TMenu::Update() {
  bool changed = false;
  for (TMenuItem& item : items) {
    if (item.IsSeparator()) continue;
    if (item.IsSubMenu()) {
      // The submenu is updated whatever `changed` already says, so an earlier change doesn't leave
      // later flags stale.
      if (item.subMenu->Update()) changed = true;
      continue;
    }
    const bool disabled = !TView::CommandEnabled(item.command);
    if (item.disabled != disabled) {
      item.disabled = disabled;
      changed = true;
    }
  }
  return changed;
}

}  // namespace tv
