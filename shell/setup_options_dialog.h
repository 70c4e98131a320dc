// The "Change Setup Options" dialog on a setup record (boot drives, default directory,
// restart mode, root file attribute) and the Setup Options command around it, which stores
// a confirmed record in QVLMGR.STP and applies its root file attribute at once.
#pragma once

#include <cstdint>
#include <memory>

#include "core/setup_record.h"
#include "platform/services.h"

namespace qvl {

inline constexpr uint16_t hcChangeSetupOptions = 31;
// The Default Dir line's capacity; the record holds up to 79 characters.
inline constexpr int kDefaultDirLineLength = 30;

// Runs the dialog filled from `setup`; the record changes only when it ends with cmOK. A
// stored directory longer than the line is kept whole unless the user changed the line.
uint16_t ChangeSetupOptions(TSetupRecord& setup);

// cmSetupOptions: reads QVLMGR.STP into `holder` (the default record when it is missing),
// runs the dialog and, when confirmed, writes the file and applies the root file attribute;
// then releases the record. A write that fails is shown, and the attribute is then left as
// it was, since the setting it follows was not stored.
void SetupOptionsCommand(platform::Services& services, std::unique_ptr<TSetupRecord>& holder);

}  // namespace qvl
