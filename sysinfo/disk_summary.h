// The disk texts of the System Information record: the floppy drive sizes from the CMOS
// record written earlier in the same start-up, and the hard disks' megabytes from the
// partition total.
#pragma once

#include <cstdint>
#include <string>

#include "platform/file_system.h"

namespace qvl {

// The two short drive sizes of CMOS.DAT joined by ", " ("1.44MB, 1.2MB"); "Unknown" when
// the file is missing or holds no CMOS record.
std::string DescribeFloppyDisks(platform::FileSystem& files);
// The partition total in whole megabytes of 1,000,000 bytes, rounded up, and "MB".
std::string DescribeHardDisks(uint64_t partitionTotalBytes);

}  // namespace qvl
