// TMenuView, what the menu bar and the menu boxes share: running a menu modally (keys,
// mouse, opening submenus as nested boxes, choosing an item), hot letters and hot keys, the
// disabled state of items following the program's command set, the help context of the
// highlighted item, and the menu palette.
#pragma once

#include <cstdint>
#include <string_view>

#include "tv/menus/menu.h"
#include "tv/views/view.h"

namespace tv {

class TMenuView : public TView {
 public:
  // Normal, disabled, hot letter; then the same for the highlighted item.
  static constexpr std::string_view kPalette = "\x02\x03\x04\x05\x06\x07";

  // `menu` stays owned by the caller (the menu bar, or the item a box belongs to).
  TMenuView(const TRect& bounds, TMenu* menu = nullptr, TMenuView* parentMenu = nullptr);

  // Runs the menu until an item is chosen (its command is the result) or the menu is left
  // (0). An event that ended the menu without being used is put back for the program.
  uint16_t Execute() override;
  // Opens the menu on a click on it, on Alt + the hot letter of one of its items and on
  // cmMenu; turns the hot key of an enabled item into its command; redraws when the
  // command set changed.
  void HandleEvent(TEvent& event) override;
  // The help context of the highlighted item (looking up through the parent menus), else
  // the view's own.
  uint16_t GetHelpCtx() override;
  TPalette GetPalette() const override;

  // The enabled item of this menu whose hot letter is `letter` (either case); null when none.
  TMenuItem* FindItem(char letter);
  // The enabled command item, in this menu or any of its submenus, that `keyCode` triggers.
  TMenuItem* HotKey(KeyCode keyCode);
  // The cells `item` takes, in local coordinates.
  virtual TRect GetItemRect(const TMenuItem* item) const;
  // A view for `subMenu`, placed within `bounds` (owner coordinates).
  virtual TMenuView* NewSubView(const TRect& bounds, TMenu* subMenu, TMenuView* parentMenu);

  TMenu* menu = nullptr;
  TMenuView* parentMenu = nullptr;
  // The highlighted item while the menu runs; null otherwise.
  TMenuItem* current = nullptr;

 protected:
  // The colour pair (normal in the low byte, hot letter in the high byte) of `item`.
  uint16_t ItemColors(const TMenuItem& item) const;
  bool IsBar() const { return size.y == 1; }

 private:
  enum class Action { kNothing, kSelect, kReturn };
  struct Run {
    bool autoSelect = false;   // open the highlighted submenu without being asked
    bool mouseActive = false;  // the mouse has been over an item
    uint16_t result = 0;
  };

  Action OnMouseDown(const TEvent& event, Run& run);
  Action OnMouseUp(const TEvent& event, Run& run);
  Action OnMouseMove(const TEvent& event, Run& run);
  Action OnKey(TEvent& event, Run& run);
  Action OnCommand(const TEvent& event, Run& run);
  // Runs the highlighted item's submenu as a nested box; returns the command chosen there.
  uint16_t RunSubMenu(Run& run);
  // Runs the menu from HandleEvent with `event` as its first event, then puts the chosen
  // command.
  void RunFromEvent(TEvent& event);

  void TrackMouse(const TEvent& event, Run& run);
  // Moves the highlight to the next (or previous) item that is not a separator, wrapping.
  void TrackKey(bool forwards);
  // True when the mouse is over the bar item this box was opened from.
  bool MouseInOwner(const TEvent& event) const;
  // True when the mouse is over one of the parent menus.
  bool MouseInMenus(const TEvent& event) const;
  TMenuView* TopMenu();
  TMenuItem* FirstSelectable();
  // The menu's default item, or the first selectable one when that is a separator.
  TMenuItem* DefaultItem();

  // Set when Esc ended the last run, so the parent stays where it is.
  bool escaped_ = false;
};

}  // namespace tv
