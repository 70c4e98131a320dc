// TCmosRecord, the record of CMOS.DAT: seventeen texts describing the values kept in the
// CMOS memory of the real-time clock (drives, memory, display, coprocessor, diagnostics).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/text_fields_record.h"
#include "tv/objects/stream.h"

namespace qvl {

// Gives names to the numbered texts of TTextFieldsRecord and holds no data of its own. The 17 must
// equal the number of FieldIndex values; a new field also needs a constructor argument and its
// place in the base's list.
class TCmosRecord : public TTextFieldsRecord<17> {
 public:
  // Marks this record's type in stored data, so a changed number would no longer match files
  // already written.
  static constexpr uint16_t kTypeNumber = 10009;

  // The values run from 0 to 16 without a gap and serve directly as indexes into the base's
  // fields. They must agree with the order in which the constructor passes its texts on. Note that
  // both floppy names come before both floppy sizes, so drive A is 2 and 4 and drive B is 3 and 5.
  enum FieldIndex : size_t {
    kVideoType = 0,
    kCoprocessor = 1,
    kFloppyAName = 2,
    kFloppyBName = 3,
    kFloppyASize = 4,
    kFloppyBSize = 5,
    kHardDisk0 = 6,
    kHardDisk1 = 7,
    kBaseMemory = 8,
    kExtendedMemory = 9,
    kBatteryStatus = 10,
    kTimeStatus = 11,
    kDiskControllerStatus = 12,
    kMemorySizeStatus = 13,
    kEquipmentStatus = 14,
    kChecksumStatus = 15,
    kTotalMemory = 16,
  };

  // The arguments are in FieldIndex order. All have the same type, so two swapped texts compile
  // without complaint and simply end up in each other's fields.
  TCmosRecord(std::string_view videoType, std::string_view coprocessor,
              std::string_view floppyAName, std::string_view floppyBName,
              std::string_view floppyASize, std::string_view floppyBSize,
              std::string_view hardDisk0, std::string_view hardDisk1, std::string_view baseMemory,
              std::string_view extendedMemory, std::string_view batteryStatus,
              std::string_view timeStatus, std::string_view diskControllerStatus,
              std::string_view memorySizeStatus, std::string_view equipmentStatus,
              std::string_view checksumStatus, std::string_view totalMemory);
  // Reads the fields through the base; Load uses it to build a record from a stream.
  explicit TCmosRecord(tv::TStream& stream) : TTextFieldsRecord(stream) {}

  // Static, so that it can be called before any record exists; the caller owns the result.
  static std::unique_ptr<tv::TStreamable> Load(tv::TStream& stream);

  // The getters return references, not copies: take a copy of a text that must outlive the record.
  const std::string& VideoType() const { return Field(kVideoType); }
  const std::string& Coprocessor() const { return Field(kCoprocessor); }
  const std::string& FloppyAName() const { return Field(kFloppyAName); }
  const std::string& FloppyBName() const { return Field(kFloppyBName); }
  const std::string& FloppyASize() const { return Field(kFloppyASize); }
  const std::string& FloppyBSize() const { return Field(kFloppyBSize); }
  const std::string& HardDisk0() const { return Field(kHardDisk0); }
  const std::string& HardDisk1() const { return Field(kHardDisk1); }
  const std::string& BaseMemory() const { return Field(kBaseMemory); }
  // Base and extended memory sit at 8 and 9, but the total is at 16, after the status texts.
  const std::string& ExtendedMemory() const { return Field(kExtendedMemory); }
  const std::string& BatteryStatus() const { return Field(kBatteryStatus); }
  const std::string& TimeStatus() const { return Field(kTimeStatus); }
  const std::string& DiskControllerStatus() const { return Field(kDiskControllerStatus); }
  const std::string& MemorySizeStatus() const { return Field(kMemorySizeStatus); }
  const std::string& EquipmentStatus() const { return Field(kEquipmentStatus); }
  const std::string& ChecksumStatus() const { return Field(kChecksumStatus); }
  // The total is a text of its own at the last index, not a sum worked out from the base and
  // extended memory.
  const std::string& TotalMemory() const { return Field(kTotalMemory); }

  // Each setter pairs its name with the same index as its getter; a mismatch would overwrite
  // another field. The values are plain text and are not checked for meaning here.
  void SetVideoType(std::string_view value) { SetField(kVideoType, value); }
  void SetCoprocessor(std::string_view value) { SetField(kCoprocessor, value); }
  void SetFloppyAName(std::string_view value) { SetField(kFloppyAName, value); }
  void SetFloppyBName(std::string_view value) { SetField(kFloppyBName, value); }
  void SetFloppyASize(std::string_view value) { SetField(kFloppyASize, value); }
  void SetFloppyBSize(std::string_view value) { SetField(kFloppyBSize, value); }
  void SetHardDisk0(std::string_view value) { SetField(kHardDisk0, value); }
  void SetHardDisk1(std::string_view value) { SetField(kHardDisk1, value); }
  void SetBaseMemory(std::string_view value) { SetField(kBaseMemory, value); }
  void SetExtendedMemory(std::string_view value) { SetField(kExtendedMemory, value); }
  void SetBatteryStatus(std::string_view value) { SetField(kBatteryStatus, value); }
  void SetTimeStatus(std::string_view value) { SetField(kTimeStatus, value); }
  void SetDiskControllerStatus(std::string_view value) { SetField(kDiskControllerStatus, value); }
  void SetMemorySizeStatus(std::string_view value) { SetField(kMemorySizeStatus, value); }
  void SetEquipmentStatus(std::string_view value) { SetField(kEquipmentStatus, value); }
  void SetChecksumStatus(std::string_view value) { SetField(kChecksumStatus, value); }
  // Has to be set separately when the memory texts change, since SetBaseMemory and
  // SetExtendedMemory leave the total as it was.
  void SetTotalMemory(std::string_view value) { SetField(kTotalMemory, value); }
};

}  // namespace qvl
