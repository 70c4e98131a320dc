/*
 * Runs menus modally: Execute reads events in a loop, hands them to a handler for their kind and
 * acts on the Action that comes back, until it is kReturn. A submenu runs as a box in a nested
 * Execute, through RunSubMenu, with parentMenu linking it to the menu that opened it. An event
 * that closes a box is put back for the parent to read next, while a chosen command travels up as
 * the return value. With no menu running, HandleEvent starts one through RunFromEvent or turns a
 * hot key into its command.
 */
#include "tv/menus/menu_view.h"

#include <cctype>

#include "tv/menus/menu_box.h"
#include "tv/views/group.h"

namespace tv {

namespace {

// Searches depth first in item order, so the first enabled match wins when two items share a key.
// A submenu's own key code isn't compared.
TMenuItem* FindHotKey(TMenu& menu, KeyCode keyCode) {
  for (TMenuItem& item : menu.items) {
    if (item.IsSeparator()) continue;
    if (item.IsSubMenu()) {
      if (TMenuItem* found = FindHotKey(*item.subMenu, keyCode)) return found;
    } else if (!item.disabled && item.keyCode == keyCode) {
      return &item;
    }
  }
  return nullptr;
}

}  // namespace

TMenuView::TMenuView(const TRect& bounds, TMenu* menu, TMenuView* parentMenu)
    : TView(bounds), menu(menu), parentMenu(parentMenu) {
  // Without this the cmCommandSetChanged broadcast would not reach HandleEvent.
  eventMask |= evBroadcast;
}

TPalette TMenuView::GetPalette() const {
  return TPalette(kPalette);
}

uint16_t TMenuView::ItemColors(const TMenuItem& item) const {
  const bool selected = &item == current;
  if (item.disabled) return GetColor(selected ? 0x0505 : 0x0202);
  return GetColor(selected ? 0x0604 : 0x0301);
}

TRect TMenuView::GetItemRect(const TMenuItem*) const {
  return TRect();
}

TMenuView* TMenuView::NewSubView(const TRect& bounds, TMenu* subMenu, TMenuView* parent) {
  return new TMenuBox(bounds, subMenu, parent);
}

// Looking items up.

TMenuItem* TMenuView::FindItem(char letter) {
  if (menu == nullptr || letter == 0) return nullptr;
  const char wanted = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  for (TMenuItem& item : menu->items) {
    if (!item.IsSeparator() && !item.disabled && item.HotLetter() == wanted) return &item;
  }
  return nullptr;
}

TMenuItem* TMenuView::HotKey(KeyCode keyCode) {
  // Items without a key hold kbNoKey, so looking for it would match the first enabled one.
  if (menu == nullptr || keyCode == kbNoKey) return nullptr;
  return FindHotKey(*menu, keyCode);
}

uint16_t TMenuView::GetHelpCtx() {
  for (TMenuView* view = this; view != nullptr; view = view->parentMenu) {
    const TMenuItem* item = view->current;
    if (item != nullptr && !item->IsSeparator() && item->helpCtx != hcNoContext) {
      return item->helpCtx;
    }
  }
  return TView::GetHelpCtx();
}

TMenuView* TMenuView::TopMenu() {
  TMenuView* view = this;
  while (view->parentMenu != nullptr) view = view->parentMenu;
  return view;
}

TMenuItem* TMenuView::DefaultItem() {
  TMenuItem* item = menu != nullptr ? menu->Default() : nullptr;
  if (item != nullptr && item->IsSeparator()) item = FirstSelectable();
  return item;
}

TMenuItem* TMenuView::FirstSelectable() {
  if (menu == nullptr) return nullptr;
  for (TMenuItem& item : menu->items) {
    if (!item.IsSeparator()) return &item;
  }
  return nullptr;
}

// Running the menu.

uint16_t TMenuView::Execute() {
  Run run;
  escaped_ = false;
  current = DefaultItem();
  DrawView();

  TEvent event;
  Action action;
  do {
    GetEvent(event);
    const TMenuItem* before = current;
    switch (event.what) {
      case evMouseDown:
        action = OnMouseDown(event, run);
        break;
      case evMouseUp:
        action = OnMouseUp(event, run);
        break;
      case evMouseMove:
        action = OnMouseMove(event, run);
        break;
      case evKeyDown:
        action = OnKey(event, run);
        break;
      case evCommand:
        action = OnCommand(event, run);
        break;
      default:
        action = Action::kNothing;
        break;
    }
    if (current != before) DrawView();

    // With autoSelect set, moving onto a submenu opens it without Enter; a command item still
    // needs kSelect.
    const bool wanted = action == Action::kSelect || (action == Action::kNothing && run.autoSelect);
    if (wanted && current != nullptr && !current->IsSeparator()) {
      if (current->IsSubMenu()) {
        // The box follows the mouse from the event that opened it.
        if ((event.what & (evMouseDown | evMouseMove)) != 0) PutEvent(event);
        run.result = RunSubMenu(run);
      } else if (action == Action::kSelect) {
        run.result = current->command;
      }
    }

    // Disabled items can be highlighted but not chosen.
    if (run.result != 0 && CommandEnabled(run.result)) {
      // A command chosen in a nested box comes back through here too, so the menus above it close
      // in turn. Clearing the event keeps it from being put back below.
      action = Action::kReturn;
      ClearEvent(event);
    } else {
      run.result = 0;
    }
  } while (action != Action::kReturn);

  // What ended a box goes on to its parent; a command goes on to the program.
  if (event.what != evNothing && (parentMenu != nullptr || event.what == evCommand)) {
    PutEvent(event);
  }
  if (current != nullptr) {
    menu->SetDefault(current);
    current = nullptr;
    DrawView();
  }
  return run.result;
}

TMenuView::Action TMenuView::OnMouseDown(const TEvent& event, Run& run) {
  // A press elsewhere ends this menu; from a box it is put back, so the parent judges it again
  // against its own items.
  if (!MouseInView(event.mouse.where) && !MouseInOwner(event)) return Action::kReturn;
  TrackMouse(event, run);
  if (IsBar()) run.autoSelect = true;
  return Action::kNothing;
}

TMenuView::Action TMenuView::OnMouseUp(const TEvent& event, Run& run) {
  TrackMouse(event, run);
  // A click on a bar item sends its press on to the new box as well, so the release arrives here
  // with no item of the box under the mouse.
  if (MouseInOwner(event)) {
    // Released on the bar item that opened this box: the box stays open.
    current = DefaultItem();
    return Action::kNothing;
  }
  if (current != nullptr) return Action::kSelect;
  // The mouse had been on an item and was released off all of them, which cancels. If it had not
  // reached one, the default item is highlighted again.
  if (run.mouseActive) return Action::kReturn;
  current = DefaultItem();
  return Action::kNothing;
}

TMenuView::Action TMenuView::OnMouseMove(const TEvent& event, Run& run) {
  if (event.mouse.buttons == 0) return Action::kNothing;
  TrackMouse(event, run);
  // Dragging from a box back over a menu further up closes the box, and the parent then tracks the
  // same event. The bar item that opened the box is excepted, or the box would close under a drag
  // along that item.
  if (!MouseInView(event.mouse.where) && !MouseInOwner(event) && MouseInMenus(event)) {
    return Action::kReturn;
  }
  return Action::kNothing;
}

TMenuView::Action TMenuView::OnKey(TEvent& event, Run& run) {
  const KeyCode key = event.keyDown.keyCode;
  switch (key) {
    case kbUp:
    case kbDown:
      if (!IsBar()) {
        TrackKey(key == kbDown);
      } else if (key == kbDown) {
        run.autoSelect = true;
      }
      return Action::kNothing;
    case kbLeft:
    case kbRight:
      // Boxes hand the key back to their parents until the bar moves its highlight; the bar's
      // autoSelect then opens the neighbouring submenu.
      if (parentMenu != nullptr) return Action::kReturn;
      TrackKey(key == kbRight);
      return Action::kNothing;
    case kbHome:
    case kbEnd:
      if (!IsBar()) {
        current = FirstSelectable();
        // One step back from the first item wraps round to the last, past separators.
        if (key == kbEnd) TrackKey(false);
      }
      return Action::kNothing;
    case kbEnter:
      if (IsBar()) run.autoSelect = true;
      return Action::kSelect;
    case kbEsc:
      // A box under the bar passes the Esc on, so the bar closes too and the keys go back
      // to the program; a submenu's Esc closes only that submenu.
      escaped_ = true;
      if (parentMenu == nullptr || !parentMenu->IsBar()) ClearEvent(event);
      return Action::kReturn;
    default:
      break;
  }

  // Alt + a letter means the bar's items, a plain letter this menu's.
  TMenuView* target = this;
  char letter = LetterOfAltCode(key);
  if (letter != 0) {
    target = TopMenu();
  } else {
    letter = static_cast<char>(event.keyDown.charCode);
  }
  TMenuItem* item = target->FindItem(letter);
  if (item == nullptr) {
    // No item has the letter, so the key may be a hot key from anywhere in the tree, not just from
    // this box.
    TMenuItem* hot = TopMenu()->HotKey(key);
    if (hot != nullptr && CommandEnabled(hot->command)) {
      run.result = hot->command;
      return Action::kReturn;
    }
    return Action::kNothing;
  }
  if (target == this) {
    if (IsBar()) run.autoSelect = true;
    current = item;
    return Action::kSelect;
  }
  // Another bar item: close the boxes down to the bar, which opens it.
  if (parentMenu != target || parentMenu->current != item) return Action::kReturn;
  return Action::kNothing;
}

TMenuView::Action TMenuView::OnCommand(const TEvent& event, Run& run) {
  // Other commands close the menus one after another and reach the program, since Execute puts
  // them back even from the bar.
  if (event.message.command != cmMenu) return Action::kReturn;
  // cmMenu while the menu runs goes back to the bar with no box open.
  run.autoSelect = false;
  return parentMenu != nullptr ? Action::kReturn : Action::kNothing;
}

uint16_t TMenuView::RunSubMenu(Run& run) {
  if (owner == nullptr) return 0;
  TRect r = GetItemRect(current);
  // Under a bar at (0,0), an item covering columns 1 to 6 gives a box that starts at (0,1), once
  // the step to the left below is made.
  r.a.x += origin.x;
  r.a.y = r.b.y + origin.y;
  r.b = owner->size;
  // A box's frame starts one column in, so under the bar it opens one column to the left.
  if (IsBar()) --r.a.x;
  TMenuView* box = TopMenu()->NewSubView(r, current->subMenu.get(), this);
  const uint16_t result = owner->ExecView(box);
  // Read before the box is destroyed. After Esc the bar must not open the same box again on its
  // next event.
  if (box->escaped_) run.autoSelect = false;
  Destroy(box);
  return result;
}

void TMenuView::RunFromEvent(TEvent& event) {
  if (owner == nullptr) return;
  // Put back so that Execute reads it first: the press or key that opens the menu also picks the
  // item.
  PutEvent(event);
  const uint16_t command = owner->ExecView(this);
  if (command != 0 && CommandEnabled(command)) {
    TEvent chosen = TEvent::Command(command);
    PutEvent(chosen);
  }
  ClearEvent(event);
}

void TMenuView::TrackMouse(const TEvent& event, Run& run) {
  // Off the items nothing stays highlighted, which OnMouseUp relies on to tell a cancel from a
  // choice; mouseActive stays set once an item was hit.
  current = nullptr;
  if (menu == nullptr) return;
  const TPoint mouse = MakeLocal(event.mouse.where);
  for (TMenuItem& item : menu->items) {
    if (!item.IsSeparator() && GetItemRect(&item).Contains(mouse)) {
      current = &item;
      run.mouseActive = true;
      return;
    }
  }
}

void TMenuView::TrackKey(bool forwards) {
  if (current == nullptr || menu == nullptr) return;
  const size_t count = menu->Size();
  size_t index = menu->IndexOf(current);
  if (index >= count) return;
  for (size_t step = 0; step < count; ++step) {
    // Adding count before subtracting keeps the unsigned index from going below zero: with four
    // items, 0 steps back to 3. The loop makes at most count steps, so it ends even if all items
    // are separators.
    index = forwards ? (index + 1) % count : (index + count - 1) % count;
    if (!menu->items[index].IsSeparator()) {
      current = &menu->items[index];
      return;
    }
  }
}

bool TMenuView::MouseInOwner(const TEvent& event) const {
  if (parentMenu == nullptr || !parentMenu->IsBar() || parentMenu->current == nullptr) {
    return false;
  }
  const TPoint mouse = parentMenu->MakeLocal(event.mouse.where);
  return parentMenu->GetItemRect(parentMenu->current).Contains(mouse);
}

bool TMenuView::MouseInMenus(const TEvent& event) const {
  for (const TMenuView* view = parentMenu; view != nullptr; view = view->parentMenu) {
    if (view->MouseInView(event.mouse.where)) return true;
  }
  return false;
}

// Events while the menu is closed.

void TMenuView::HandleEvent(TEvent& event) {
  if (menu == nullptr) return;
  switch (event.what) {
    case evMouseDown:
      RunFromEvent(event);
      break;
    case evKeyDown: {
      const char letter = LetterOfAltCode(event.keyDown.keyCode);
      if (letter != 0 && FindItem(letter) != nullptr) {
        RunFromEvent(event);
        break;
      }
      TMenuItem* item = HotKey(event.keyDown.keyCode);
      if (item != nullptr && CommandEnabled(item->command)) {
        TEvent command = TEvent::Command(item->command);
        PutEvent(command);
        ClearEvent(event);
      }
      break;
    }
    case evCommand:
      if (event.message.command == cmMenu) RunFromEvent(event);
      break;
    case evBroadcast:
      // Update refreshes the whole tree, so submenus open later with current flags, though a
      // redraw is needed just for this view.
      if (event.message.command == cmCommandSetChanged && menu->Update()) DrawView();
      break;
    default:
      break;
  }
}

}  // namespace tv
