/*
 * Gathers the seventeen texts into the base record in field order and gives the stream code a way
 * to create the record from stored data.
 */
#include "core/cmos_record.h"

namespace qvl {

// The position in this list decides the index a text is kept under, so it must follow FieldIndex:
// floppyAName is third and is read back through kFloppyAName = 2.
TCmosRecord::TCmosRecord(std::string_view videoType, std::string_view coprocessor,
                         std::string_view floppyAName, std::string_view floppyBName,
                         std::string_view floppyASize, std::string_view floppyBSize,
                         std::string_view hardDisk0, std::string_view hardDisk1,
                         std::string_view baseMemory, std::string_view extendedMemory,
                         std::string_view batteryStatus, std::string_view timeStatus,
                         std::string_view diskControllerStatus, std::string_view memorySizeStatus,
                         std::string_view equipmentStatus, std::string_view checksumStatus,
                         std::string_view totalMemory)
    : TTextFieldsRecord({videoType, coprocessor, floppyAName, floppyBName, floppyASize, floppyBSize,
                         hardDisk0, hardDisk1, baseMemory, extendedMemory, batteryStatus,
                         timeStatus, diskControllerStatus, memorySizeStatus, equipmentStatus,
                         checksumStatus, totalMemory}) {}

// Returns the record as a plain streamable, so a caller that needs the fields has to cast it.
std::unique_ptr<tv::TStreamable> TCmosRecord::Load(tv::TStream& stream) {
  return std::make_unique<TCmosRecord>(stream);
}

}  // namespace qvl
