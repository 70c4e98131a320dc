// "~D~elete" of the Available Configurations dialog: the "Confirmation" dialog, which can
// also delete the configuration's two files, and the removal of the entry from the list.
// The configuration in the root cannot be deleted.
#pragma once

#include <cstdint>

#include "config/config_selection.h"
#include "core/config_entry.h"
#include "core/config_list.h"
#include "platform/services.h"

namespace qvl {

inline constexpr uint16_t hcDeleteConfirmation = 74;

// The "Confirmation" dialog for `entry`, its check box ticked; cmYes, cmNo or cmCancel.
// `deleteFiles` is set from the check box only when the result is cmYes.
uint16_t ConfirmDeletion(const TConfigEntry& entry, bool& deleteFiles);

// Deletes the entry at `index` of `list` after its password and the confirmation, writes the
// list without it through `saveList`, and then deletes its files when the check box stays ticked (a
// file that cannot be deleted is reported and stays; so do both when the list could not be
// written). Refused with a message for the configuration in the root; without QVLMGR.CFG the user
// is told and nothing happens.
void DeleteConfig(platform::Services& services, TConfigList& list, int index,
                  const SaveListFunction& saveList);

}  // namespace qvl
