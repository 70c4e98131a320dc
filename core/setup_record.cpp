/*
 * Builds, loads and stores the setup record, holding each text to its field's capacity. The value
 * constructor and the text setters cut through CutToCapacity, while the stream constructor and
 * Store pass the same capacities to the stream. The two numbers are taken as given, without a
 * range check.
 */
#include "core/setup_record.h"

#include "core/fixed_string.h"

namespace qvl {

TSetupRecord::TSetupRecord(std::string_view bootDrive1, std::string_view bootDrive2,
                           std::string_view defaultDir, uint16_t rebootMode, uint16_t rootAttribute,
                           std::string_view genericAutoexec, std::string_view genericConfig)
    : bootDrive1_(CutToCapacity(bootDrive1, kBootDriveCapacity)),
      bootDrive2_(CutToCapacity(bootDrive2, kBootDriveCapacity)),
      defaultDir_(CutToCapacity(defaultDir, kPathCapacity)),
      rebootMode_(rebootMode),
      rootAttribute_(rootAttribute),
      genericAutoexec_(CutToCapacity(genericAutoexec, kPathCapacity)),
      genericConfig_(CutToCapacity(genericConfig, kPathCapacity)) {}

// Members are initialized in the order the class declares them, whatever the order written here,
// so that declaration order is the order of reading. It must match Store field for field; moving a
// member in the header would misread existing files.
TSetupRecord::TSetupRecord(tv::TStream& stream)
    : bootDrive1_(stream.ReadString(kBootDriveCapacity)),
      bootDrive2_(stream.ReadString(kBootDriveCapacity)),
      defaultDir_(stream.ReadString(kPathCapacity)),
      rebootMode_(stream.ReadWord()),
      rootAttribute_(stream.ReadWord()),
      genericAutoexec_(stream.ReadString(kPathCapacity)),
      genericConfig_(stream.ReadString(kPathCapacity)) {}

std::unique_ptr<tv::TStreamable> TSetupRecord::Load(tv::TStream& stream) {
  return std::make_unique<TSetupRecord>(stream);
}

// The capacities must equal those in the stream constructor. Changing an order or a capacity on
// one side alone makes the reader take later fields from the wrong place.
void TSetupRecord::Store(tv::TStream& stream) const {
  stream.WriteString(bootDrive1_, kBootDriveCapacity);
  stream.WriteString(bootDrive2_, kBootDriveCapacity);
  stream.WriteString(defaultDir_, kPathCapacity);
  stream.WriteWord(rebootMode_);
  stream.WriteWord(rootAttribute_);
  stream.WriteString(genericAutoexec_, kPathCapacity);
  stream.WriteString(genericConfig_, kPathCapacity);
}

// Cuts without reporting it: the 11 characters of "C:\LONGNAME" are kept as the 10 of
// "C:\LONGNAM".
void TSetupRecord::SetBootDrive1(std::string_view value) {
  bootDrive1_ = CutToCapacity(value, kBootDriveCapacity);
}

void TSetupRecord::SetBootDrive2(std::string_view value) {
  bootDrive2_ = CutToCapacity(value, kBootDriveCapacity);
}

void TSetupRecord::SetDefaultDir(std::string_view value) {
  defaultDir_ = CutToCapacity(value, kPathCapacity);
}

void TSetupRecord::SetGenericAutoexec(std::string_view value) {
  genericAutoexec_ = CutToCapacity(value, kPathCapacity);
}

void TSetupRecord::SetGenericConfig(std::string_view value) {
  genericConfig_ = CutToCapacity(value, kPathCapacity);
}

TSetupRecord DefaultSetupRecord() {
  return TSetupRecord("C:\\", "", "C:\\QVLMGR", 0, 0, "C:\\QVLMGR\\GENERIC.A00",
                      "C:\\QVLMGR\\GENERIC.C00");
}

// Differs from DefaultSetupRecord only in the extensions of the two generic copies, so a change to
// the other defaults has to be made in both functions.
TSetupRecord InstallerDefaultSetupRecord() {
  return TSetupRecord("C:\\", "", "C:\\QVLMGR", 0, 0, "C:\\QVLMGR\\GENERIC.A",
                      "C:\\QVLMGR\\GENERIC.C");
}

}  // namespace qvl
