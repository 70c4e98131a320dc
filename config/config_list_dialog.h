// TConfigListDialog, the "Available Configurations" dialog: the list of configurations by
// description with the buttons that add, rename, delete, load, edit and execute them,
// restart the machine and show the configuration in effect. Every command but "~E~dit"
// runs inside the dialog; "~E~dit" ends it with cmConfigEdit once files were chosen
// (EditFileName1 and EditFileName2), for its owner to open them in editors.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "config/config_list_box.h"
#include "config/config_selection.h"
#include "core/config_entry.h"
#include "core/config_list.h"
#include "core/config_state.h"
#include "platform/services.h"
#include "tv/dialogs/dialog.h"

namespace qvl {

inline constexpr uint16_t hcAvailableConfigurations = 53;

// The dialog's own commands; its "~A~ctive" button gives the View Active command (103).
inline constexpr uint16_t cmConfigNew = 180;
inline constexpr uint16_t cmConfigRename = 181;
inline constexpr uint16_t cmConfigDelete = 182;
inline constexpr uint16_t cmConfigLoad = 183;
inline constexpr uint16_t cmConfigEdit = 184;
inline constexpr uint16_t cmConfigExecute = 185;
inline constexpr uint16_t cmConfigReboot = 186;

class TConfigListDialog : public tv::TDialog {
 public:
  // The dialog on `list`, which its owner keeps for as long as the dialog runs. Commands that
  // make files which only the saved list accounts for ("~N~ew") save it with `saveList`.
  TConfigListDialog(platform::Services& services, TConfigList& list, SaveListFunction saveList);

  // The framework's dialog keys and commands, then the dialog's commands on the focused
  // entry; after every event "~R~ename" and "~D~elete" are enabled exactly when the list
  // holds an entry.
  void HandleEvent(tv::TEvent& event) override;

  // The configuration state record while "~A~ctive" shows it.
  std::unique_ptr<TConfigState> State;
  // The entry chosen by "~E~dit".
  TConfigEntry* Current = nullptr;
  TConfigList& List;
  TConfigListBox* ListBox = nullptr;
  // The source files of the configuration "~N~ew" adds.
  std::string SourceAutoexec;
  std::string SourceConfig;

 private:
  // The entry at the list box's focus; null for an empty list.
  TConfigEntry* Focused() const;
  // True when the command was one of the dialog's.
  bool RunCommand(uint16_t command);
  void LoadFocused(bool execute);
  void EditFocused();
  void RenameFocused();
  void ShowActive();
  void UpdateCommandState();

  platform::Services& services_;
  SaveListFunction saveList_;
};

}  // namespace qvl
