/*
 * Composes one text from a record file written beforehand and one from a byte count passed in; the
 * two share no state.
 */
#include "sysinfo/disk_summary.h"

#include <memory>

#include "core/file_helpers.h"
#include "core/records.h"
#include "sysinfo/report_files.h"

namespace qvl {

namespace {

constexpr uint64_t kBytesPerMegabyte = 1'000'000;

}  // namespace

std::string DescribeFloppyDisks(platform::FileSystem& files) {
  if (!FileExists(files, kCmosFileName)) return "Unknown";
  std::unique_ptr<tv::TStreamable> object = ReadRecordFile(files, kCmosFileName);
  // A null object and a record of another class both end as null here.
  const auto* cmos = dynamic_cast<const TCmosRecord*>(object.get());
  if (cmos == nullptr) return "Unknown";
  return cmos->FloppyASize() + ", " + cmos->FloppyBSize();
}

std::string DescribeHardDisks(uint64_t partitionTotalBytes) {
  uint64_t megabytes = partitionTotalBytes / kBytesPerMegabyte;
  // 1,000,001 bytes leave a remainder and give 2MB; 0 bytes give 0MB.
  if (partitionTotalBytes % kBytesPerMegabyte != 0) ++megabytes;
  return std::to_string(megabytes) + "MB";
}

}  // namespace qvl
