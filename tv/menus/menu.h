// The menu tree: TMenuItem (a command item, a submenu or a separator line), TMenu (the items
// of one menu with the one highlighted when it opens) and the builders TSubMenu and
// TMenuLine, so that a whole tree is written as one nested expression:
//
//   TMenu{TSubMenu("~F~ile", kbNoKey, hcFile,
//                  {TMenuItem("~O~pen", cmOpen, kbF3, hcOpen, "F3"), TMenuLine(),
//                   TMenuItem("E~x~it", cmQuit, kbAltX, hcExit, "Alt-X")})}
//
// Names carry "~" around their hot letter. Items copy deeply, submenus included.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tv/terminal/keys.h"
#include "tv/views/commands.h"

namespace tv {

class TMenu;

class TMenuItem {
 public:
  // A command item. `keyCode` triggers it from anywhere while the menu is closed; `param`
  // is the key text shown at its right. Disabled when its command is.
  TMenuItem(std::string_view name, uint16_t command, KeyCode keyCode,
            uint16_t helpCtx = hcNoContext, std::string_view param = {});
  TMenuItem(const TMenuItem& other);
  TMenuItem& operator=(const TMenuItem& other);
  TMenuItem(TMenuItem&&) noexcept;
  TMenuItem& operator=(TMenuItem&&) noexcept;
  ~TMenuItem();

  bool IsSeparator() const { return name.empty(); }
  bool IsSubMenu() const { return subMenu != nullptr; }
  // The hot letter in upper case; 0 when the name has none.
  char HotLetter() const;

  std::string name;      // empty for a separator line
  uint16_t command = 0;  // 0 for a submenu and a separator
  bool disabled = false;
  KeyCode keyCode = kbNoKey;
  uint16_t helpCtx = hcNoContext;
  std::string param;
  std::unique_ptr<TMenu> subMenu;

 protected:
  TMenuItem() = default;
};

// An item that opens a menu of `items`.
class TSubMenu : public TMenuItem {
 public:
  TSubMenu(std::string_view name, KeyCode keyCode, uint16_t helpCtx,
           std::initializer_list<TMenuItem> items);
  TSubMenu(std::string_view name, KeyCode keyCode, uint16_t helpCtx, TMenu menu);
};

// A separator line between the items of a menu box.
class TMenuLine : public TMenuItem {
 public:
  TMenuLine() = default;
};

class TMenu {
 public:
  TMenu() = default;
  TMenu(std::initializer_list<TMenuItem> items);
  explicit TMenu(std::vector<TMenuItem> items);

  // The item highlighted when the menu opens: the one last chosen or left highlighted, the
  // first item at first; null for an empty menu.
  TMenuItem* Default();
  void SetDefault(const TMenuItem* item);
  // The position of `item` among the items; Size() when it is not one of them.
  size_t IndexOf(const TMenuItem* item) const;
  size_t Size() const { return items.size(); }

  // Sets each command item's disabled flag from the program's command set, through every
  // submenu; true when a flag changed.
  bool Update();

  std::vector<TMenuItem> items;

 private:
  size_t default_ = 0;
};

}  // namespace tv
