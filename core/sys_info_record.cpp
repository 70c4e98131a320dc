/*
 * Hands seventeen texts to the base record as one ordered list, and rebuilds such a record from a
 * stream.
 */
#include "core/sys_info_record.h"

namespace qvl {

// The base receives the texts by position, so this list must follow FieldIndex. All parameters
// have the same type, and the compiler would not notice two of them swapped.
TSysInfoRecord::TSysInfoRecord(std::string_view machineType, std::string_view biosDate,
                               std::string_view processor, std::string_view videoAdapter,
                               std::string_view mouseType, std::string_view floppyDisks,
                               std::string_view hardDisks, std::string_view dosMemory,
                               std::string_view extendedMemory, std::string_view expandedMemory,
                               std::string_view busType, std::string_view mathCoprocessor,
                               std::string_view serialPorts, std::string_view parallelPorts,
                               std::string_view gamePort, std::string_view keyboardType,
                               std::string_view operatingSystem)
    : TTextFieldsRecord({machineType, biosDate, processor, videoAdapter, mouseType, floppyDisks,
                         hardDisks, dosMemory, extendedMemory, expandedMemory, busType,
                         mathCoprocessor, serialPorts, parallelPorts, gamePort, keyboardType,
                         operatingSystem}) {}

// Leaves the reading to the stream constructor and returns the new record, owned by the caller, as
// its streamable base type.
std::unique_ptr<tv::TStreamable> TSysInfoRecord::Load(tv::TStream& stream) {
  return std::make_unique<TSysInfoRecord>(stream);
}

}  // namespace qvl
