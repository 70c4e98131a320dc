// The "Hard Disk Partition Table" dialog on the start-up scan, and the HD Partition command
// that shows it.
#pragma once

#include <cstdint>

#include "platform/console.h"
#include "sysinfo/partition_table.h"
#include "tv/dialogs/dialog.h"

namespace qvl {

inline constexpr uint16_t hcPartitionTable = 69;

// The headings between two rules, a line for each entry that is used, the total, and the
// "~O~k" (current) and "Cancel" buttons.
class TPartitionDialog : public tv::TDialog {
 public:
  explicit TPartitionDialog(const PartitionScan& scan);
};

// cmPartitionTable: the dialog modally on the desktop; only the bell when no hard disk
// answered at start-up.
void ShowPartitionTable(const PartitionScan& scan, platform::Console& console);

}  // namespace qvl
