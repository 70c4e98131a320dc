/*
 * Runs the Available Configurations dialog: a list of configurations with buttons whose commands
 * act on the focused one. A button's command comes back through HandleEvent, which passes it to
 * RunCommand, then refreshes the list box and the enabled commands, since the command may have
 * added or removed entries. Loading, executing, editing and renaming ask for the entry's password
 * here before they go on. Editing is the one command here that closes the dialog itself; its
 * result, cmConfigEdit, tells the caller to go on with the entry left in Current.
 */
#include "config/config_list_dialog.h"

#include <utility>

#include "config/activation.h"
#include "config/boot_drive_dialog.h"
#include "config/consistency_check.h"
#include "config/delete_config.h"
#include "config/describe_config.h"
#include "config/edit_files.h"
#include "config/password.h"
#include "config/rename_config.h"
#include "config/restart.h"
#include "config/user_messages.h"
#include "tv/controls/button.h"
#include "tv/controls/scroll_bar.h"
#include "tv/controls/static_text.h"

namespace qvl {

namespace {

using tv::TRect;

// The View Active command of the menus, which the "~A~ctive" button gives too.
constexpr uint16_t cmViewActive = 103;

// The list box and its scroll bar, with the shadow drawn around them.
constexpr int kListLeft = 3;
constexpr int kListTop = 3;
constexpr int kListRight = 46;
// Right and bottom edges lie outside a rectangle, so this is the first row below the list, where
// the lower shadow is drawn.
constexpr int kListBottom = 13;
// Serves both as the right edge of the scroll bar, which fills column 46, and as the column of the
// side shadow.
constexpr int kShadowColumn = 47;
constexpr char kShadowBelow = '\xDF';
constexpr char kShadowCorner = '\xDC';
constexpr char kShadowSide = '\xDB';

struct ButtonLayout {
  int left, top, right, bottom;
  const char* title;
  uint16_t command;
  uint8_t flags;
};

constexpr ButtonLayout kButtons[] = {
    {50, 4, 61, 6, "~N~ew", cmConfigNew, tv::bfNormal},
    {50, 6, 61, 8, "~R~ename", cmConfigRename, tv::bfNormal},
    {50, 8, 61, 10, "~D~elete", cmConfigDelete, tv::bfNormal},
    {50, 10, 61, 12, "E~x~ecute", cmConfigExecute, tv::bfDefault},
    {50, 12, 61, 14, "~A~ctive", cmViewActive, tv::bfNormal},
    {50, 14, 61, 16, "Cancel", tv::cmCancel, tv::bfNormal},
    {6, 14, 17, 16, "~L~oad", cmConfigLoad, tv::bfNormal},
    {20, 14, 31, 16, "Re~b~oot", cmConfigReboot, tv::bfNormal},
    {34, 14, 45, 16, "~E~dit", cmConfigEdit, tv::bfNormal},
};

// Load, Execute and Edit are not among these: they stay enabled on an empty list and ring the bell
// instead.
bool NeedsAnEntry(uint16_t command) {
  return command == cmConfigRename || command == cmConfigDelete;
}

void InsertCharacter(tv::TGroup& dialog, int x, int y, char c) {
  dialog.Insert(new tv::TStaticText(TRect(x, y, x + 1, y + 1), std::string(1, c)));
}

}  // namespace

TConfigListDialog::TConfigListDialog(platform::Services& services, TConfigList& list,
                                     SaveListFunction saveList)
    : tv::TDialog(TRect(8, 2, 72, 19), "Available Configurations"),
      List(list),
      services_(services),
      saveList_(std::move(saveList)) {
  helpCtx = hcAvailableConfigurations;
  // Made before the list box, whose constructor takes it.
  auto* scrollBar = new tv::TScrollBar(TRect(kListRight, kListTop, kShadowColumn, kListBottom));
  Insert(scrollBar);
  ListBox =
      new TConfigListBox(TRect(kListLeft, kListTop, kListRight, kListBottom), 1, scrollBar, List);
  Insert(ListBox);
  // The shadow is shifted one column to the right: it runs from column 4 to 47 below a list that
  // starts at column 3.
  for (int x = kListLeft + 1; x <= kShadowColumn; ++x) {
    InsertCharacter(*this, x, kListBottom, kShadowBelow);
  }
  InsertCharacter(*this, kShadowColumn, kListTop, kShadowCorner);
  for (int y = kListTop + 1; y < kListBottom; ++y)
    InsertCharacter(*this, kShadowColumn, y, kShadowSide);
  Insert(new tv::TStaticText(TRect(5, 2, 17, 3), "Description"));
  Insert(new tv::TStaticText(TRect(52, 2, 61, 3), "Commands"));
  for (const ButtonLayout& layout : kButtons) {
    auto* button = new tv::TButton(TRect(layout.left, layout.top, layout.right, layout.bottom),
                                   layout.title, layout.command, layout.flags);
    // Shown disabled from the start; the command set follows with the first event.
    if (NeedsAnEntry(layout.command) && List.Count() == 0) button->SetState(tv::sfDisabled, true);
    Insert(button);
  }
  // The focus starts on the list, not on one of the buttons inserted after it.
  ListBox->Select();
}

void TConfigListDialog::HandleEvent(tv::TEvent& event) {
  // The base class goes first, so Cancel and the keys of the controls are dealt with before the
  // dialog looks for its own commands.
  tv::TDialog::HandleEvent(event);
  if (event.what == tv::evCommand && RunCommand(event.message.command)) {
    ClearEvent(event);
    ListBox->UpdateRange();
  }
  // Done after every event, so deleting the last entry disables Rename and Delete at once.
  UpdateCommandState();
}

TConfigEntry* TConfigListDialog::Focused() const {
  return List.EntryAt(ListBox->focused);
}

// True means that the command belongs to this dialog, not that it succeeded: a refused password
// also returns true, and the event is cleared.
bool TConfigListDialog::RunCommand(uint16_t command) {
  switch (command) {
    case cmConfigNew:
      AddConfig(services_, List, saveList_, SourceAutoexec, SourceConfig);
      return true;
    case cmConfigRename:
      RenameFocused();
      return true;
    case cmConfigDelete:
      DeleteConfig(services_, List, ListBox->focused, saveList_);
      return true;
    case cmConfigLoad:
      LoadFocused(false);
      return true;
    case cmConfigExecute:
      LoadFocused(true);
      return true;
    case cmConfigEdit:
      EditFocused();
      return true;
    case cmConfigReboot:
      // The restart works without an entry too, so an empty list does not block it.
      if (TConfigEntry* entry = Focused()) {
        RestartMachine(services_, *entry);
      } else {
        RestartMachine(services_);
      }
      return true;
    case cmViewActive:
      ShowActive();
      return true;
    default:
      return false;
  }
}

void TConfigListDialog::LoadFocused(bool execute) {
  TConfigEntry* entry = Focused();
  if (entry == nullptr) {
    services_.console.Bell();
    return;
  }
  // Tested before the password, so that nobody is asked for one when the configuration is loaded
  // already. Execute goes through the same test and therefore does not restart for such an entry.
  if (!CanLoad(services_, *entry)) {
    ShowError(services_, CentredText({"Configuration Already Has Been Loaded."}));
    return;
  }
  if (!AskPassword(services_, *entry)) return;
  if (execute) {
    ExecuteConfig(services_, List, *entry);
  } else {
    LoadConfig(services_, List, *entry);
  }
}

void TConfigListDialog::EditFocused() {
  // Set before the password is asked, so Current may name an entry even when the dialog stays
  // open; only the result cmConfigEdit says that files were chosen for editing.
  Current = Focused();
  if (Current == nullptr) {
    services_.console.Bell();
    return;
  }
  if (AskPassword(services_, *Current) && ChooseConfigFilesForEditor(services_, *Current)) {
    EndModal(cmConfigEdit);
  }
}

void TConfigListDialog::RenameFocused() {
  TConfigEntry* entry = Focused();
  // With no entry focused, or the password refused, nothing is renamed.
  if (entry != nullptr && AskPassword(services_, *entry)) RenameConfig(services_, *entry, List);
}

void TConfigListDialog::ShowActive() {
  State = LoadStateForDialog(services_);
  // The user has been told why by now, and no file is written.
  if (State == nullptr) return;
  // The result is not used: Ok and Cancel lead to the same steps.
  ShowBootDriveConfiguration(*State);
  SaveStateFromDialog(services_, *State);
  State.reset();
}

void TConfigListDialog::UpdateCommandState() {
  if (List.Count() > 0) {
    EnableCommands({cmConfigRename, cmConfigDelete});
  } else {
    DisableCommands({cmConfigRename, cmConfigDelete});
  }
}

}  // namespace qvl
