// TSysInfoRecord, the record of SYSINFO.DAT: the seventeen texts of the hardware and system
// summary gathered at start-up.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/text_fields_record.h"
#include "tv/objects/stream.h"

namespace qvl {

// Adds names for the positions and no data members of its own; the texts are held by the base. The
// template argument 17 has to agree with the number of FieldIndex values and with the number of
// constructor arguments.
class TSysInfoRecord : public TTextFieldsRecord<17> {
 public:
  // Identifies this type among stored objects, so it must differ from the number of every other
  // registered type, and changing it would cut the program off from files already written.
  static constexpr uint16_t kTypeNumber = 10010;

  // Positions of the texts in the base record. They run from 0 without gaps, in the order in which
  // the constructor passes its arguments. The enumeration is unscoped so that its values convert
  // to an index without a cast. Reordering them would give the texts of existing files other
  // meanings.
  enum FieldIndex : size_t {
    kMachineType = 0,
    kBiosDate = 1,
    kProcessor = 2,
    kVideoAdapter = 3,
    kMouseType = 4,
    kFloppyDisks = 5,
    kHardDisks = 6,
    kDosMemory = 7,
    kExtendedMemory = 8,
    kExpandedMemory = 9,
    kBusType = 10,
    kMathCoprocessor = 11,
    kSerialPorts = 12,
    kParallelPorts = 13,
    kGamePort = 14,
    kKeyboardType = 15,
    // The last index is one less than the template argument: 16 for 17 fields. A new field needs a
    // change there, here and in the constructor.
    kOperatingSystem = 16,
  };

  // Takes the texts in FieldIndex order.
  TSysInfoRecord(std::string_view machineType, std::string_view biosDate,
                 std::string_view processor, std::string_view videoAdapter,
                 std::string_view mouseType, std::string_view floppyDisks,
                 std::string_view hardDisks, std::string_view dosMemory,
                 std::string_view extendedMemory, std::string_view expandedMemory,
                 std::string_view busType, std::string_view mathCoprocessor,
                 std::string_view serialPorts, std::string_view parallelPorts,
                 std::string_view gamePort, std::string_view keyboardType,
                 std::string_view operatingSystem);
  // Reading is left wholly to the base, which knows the field count from its template argument.
  // The constructor is explicit so that a stream is not silently converted into a record.
  explicit TSysInfoRecord(tv::TStream& stream) : TTextFieldsRecord(stream) {}

  static std::unique_ptr<tv::TStreamable> Load(tv::TStream& stream);

  // The getters return references, not copies, so a caller that needs a text beyond the life of
  // the record must copy it.
  const std::string& MachineType() const { return Field(kMachineType); }
  const std::string& BiosDate() const { return Field(kBiosDate); }
  const std::string& Processor() const { return Field(kProcessor); }
  const std::string& VideoAdapter() const { return Field(kVideoAdapter); }
  const std::string& MouseType() const { return Field(kMouseType); }
  const std::string& FloppyDisks() const { return Field(kFloppyDisks); }
  const std::string& HardDisks() const { return Field(kHardDisks); }
  const std::string& DosMemory() const { return Field(kDosMemory); }
  const std::string& ExtendedMemory() const { return Field(kExtendedMemory); }
  const std::string& ExpandedMemory() const { return Field(kExpandedMemory); }
  const std::string& BusType() const { return Field(kBusType); }
  const std::string& MathCoprocessor() const { return Field(kMathCoprocessor); }
  const std::string& SerialPorts() const { return Field(kSerialPorts); }
  const std::string& ParallelPorts() const { return Field(kParallelPorts); }
  const std::string& GamePort() const { return Field(kGamePort); }
  const std::string& KeyboardType() const { return Field(kKeyboardType); }
  const std::string& OperatingSystem() const { return Field(kOperatingSystem); }

  // Each setter writes through the same index that its getter reads, so a pair must be changed
  // together.
  void SetMachineType(std::string_view value) { SetField(kMachineType, value); }
  void SetBiosDate(std::string_view value) { SetField(kBiosDate, value); }
  void SetProcessor(std::string_view value) { SetField(kProcessor, value); }
  void SetVideoAdapter(std::string_view value) { SetField(kVideoAdapter, value); }
  void SetMouseType(std::string_view value) { SetField(kMouseType, value); }
  void SetFloppyDisks(std::string_view value) { SetField(kFloppyDisks, value); }
  void SetHardDisks(std::string_view value) { SetField(kHardDisks, value); }
  void SetDosMemory(std::string_view value) { SetField(kDosMemory, value); }
  void SetExtendedMemory(std::string_view value) { SetField(kExtendedMemory, value); }
  void SetExpandedMemory(std::string_view value) { SetField(kExpandedMemory, value); }
  void SetBusType(std::string_view value) { SetField(kBusType, value); }
  void SetMathCoprocessor(std::string_view value) { SetField(kMathCoprocessor, value); }
  void SetSerialPorts(std::string_view value) { SetField(kSerialPorts, value); }
  void SetParallelPorts(std::string_view value) { SetField(kParallelPorts, value); }
  void SetGamePort(std::string_view value) { SetField(kGamePort, value); }
  void SetKeyboardType(std::string_view value) { SetField(kKeyboardType, value); }
  void SetOperatingSystem(std::string_view value) { SetField(kOperatingSystem, value); }
};

}  // namespace qvl
