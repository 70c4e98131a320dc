/*
 * Identifies the processor by running probes from the oldest family to the newest, each step
 * relying on the earlier ones having ruled out the older chips. The coprocessor is told apart in
 * the same way, by its control word and then by how it compares infinities. DetectProcessor must
 * run before DetectCoprocessor with the same state, since the class it stores there decides
 * between the names for an 80387-class answer.
 */
#include "sysinfo/processor_type.h"

#include <algorithm>
#include <array>

namespace qvl {

namespace {

using platform::FlagsHighNibble;

// Texts of the processor class codes 0 to 8.
constexpr std::array<std::string_view, 9> kProcessorNames = {
    "Intel 8088",  "Intel 8086",  "NEC V20",     "NEC V30",    "Intel 80188",
    "Intel 80186", "Intel 80286", "Intel 80386", "Intel 80486"};
constexpr std::string_view kPopAllBugName = "Intel 80386 contains POPAD bug";
constexpr std::string_view kNoCoprocessorName = "Intel 80486SX";
constexpr std::string_view kUnknownProcessor = "Unknown CPU Type";

// The six processors before the 80286: the first six codes.
constexpr size_t kProcessorsWithoutCmos = 6;

constexpr uint16_t kSmallQueueMaximum = 4;
constexpr uint16_t kLargeQueue = 6;
constexpr uint16_t kControlWord8087 = 0x03FF;
constexpr uint16_t kControlWordLater = 0x037F;
constexpr uint16_t kStatusC3 = 0x4000;
constexpr uint16_t kStatusC0 = 0x0100;

// One family's two members told apart by the prefetch queue: 8-bit bus (four bytes or
// fewer) or 16-bit bus (six).
ProcessorClass ByPrefetchQueue(platform::MachineProbe& probe, ProcessorClass eightBit,
                               ProcessorClass sixteenBit) {
  // Reached only when the family is known. A queue of 4 or less picks the first class and 6 the
  // second; 5, or more than 6, fits neither and stays undetermined.
  std::optional<uint16_t> queue = probe.PrefetchQueueTest();
  if (!queue) return ProcessorClass::Undetermined;
  if (*queue <= kSmallQueueMaximum) return eightBit;
  if (*queue == kLargeQueue) return sixteenBit;
  return ProcessorClass::Undetermined;
}

}  // namespace

ProcessorClass ProbeProcessorClass(platform::MachineProbe& probe) {
  std::optional<uint16_t> repeat = probe.RepeatPrefixTest();
  if (!repeat) return ProcessorClass::Undetermined;
  // A nonzero result ends the search in the 8088/8086 family; zero leads on to the next probe.
  if (*repeat != 0) return ByPrefetchQueue(probe, ProcessorClass::I8088, ProcessorClass::I8086);

  std::optional<uint8_t> shifted = probe.ShiftCountTest();
  if (!shifted) return ProcessorClass::Undetermined;
  // A shift result of zero marks the NEC pair.
  if (*shifted == 0) return ByPrefetchQueue(probe, ProcessorClass::V20, ProcessorClass::V30);

  std::optional<bool> pushesAfter = probe.PushStackPointerTest();
  if (!pushesAfter) return ProcessorClass::Undetermined;
  // False, the stack pointer not pushed as it was before the instruction's change, marks the 80186
  // family.
  if (!*pushesAfter) return ByPrefetchQueue(probe, ProcessorClass::I80188, ProcessorClass::I80186);

  std::optional<FlagsHighNibble> flags = probe.FlagsHighNibbleTest();
  // Flag bits stuck set belong to the older processors already ruled out, so here they contradict
  // the earlier probes and no class is given.
  if (!flags || *flags == FlagsHighNibble::StuckSet) return ProcessorClass::Undetermined;
  if (*flags == FlagsHighNibble::StuckClear) return ProcessorClass::I80286;

  std::optional<bool> alignment = probe.AlignmentFlagTest();
  if (!alignment) return ProcessorClass::Undetermined;
  // An alignment flag that can be changed means an 80486.
  return *alignment ? ProcessorClass::I80486 : ProcessorClass::I80386;
}

CoprocessorClass ProbeCoprocessorClass(platform::MachineProbe& probe) {
  std::optional<uint16_t> control = probe.CoprocessorInitTest();
  if (!control) return CoprocessorClass::Unidentified;
  // Both known control words, 03FFh and 037Fh, have 03h as their high byte. Any other high byte
  // means nothing stored a control word; 03h with an unknown low byte is a coprocessor left
  // unidentified.
  if ((*control >> 8) != 0x03) return CoprocessorClass::None;
  if (*control == kControlWord8087) return CoprocessorClass::I8087;
  if (*control != kControlWordLater) return CoprocessorClass::Unidentified;
  // Needed only for control word 037Fh, which the 80287 and 80387 classes share.
  std::optional<uint16_t> status = probe.InfinityCompareTest();
  if (!status) return CoprocessorClass::Unidentified;
  const bool equal = (*status & kStatusC3) != 0;
  const bool less = (*status & kStatusC0) != 0;
  // Projective closure: the two infinities compare equal; affine: minus infinity is smaller.
  if (equal && !less) return CoprocessorClass::I80287;
  if (less && !equal) return CoprocessorClass::I80387;
  // Both bits set, or neither, match no closure.
  return CoprocessorClass::Unidentified;
}

std::string DetectProcessor(platform::MachineProbe& probe, DetectorState& state) {
  // Stored before the text is chosen, so the class is kept even when the text is the unknown one.
  state.processorClass = ProbeProcessorClass(probe);
  switch (state.processorClass) {
    case ProcessorClass::I80386:
      // A bug test that could not run counts as no bug found.
      return std::string(probe.PopAllBugTest().value_or(false) ? kPopAllBugName
                                                               : kProcessorNames[7]);
    case ProcessorClass::I80486:
      // Only a definite None gives the 80486SX name; an unidentified coprocessor leaves "Intel
      // 80486".
      return std::string(ProbeCoprocessorClass(probe) == CoprocessorClass::None
                             ? kNoCoprocessorName
                             : kProcessorNames[8]);
    case ProcessorClass::Undetermined:
      return std::string(kUnknownProcessor);
    default:
      // The class code is the index into the names; Undetermined is handled above because it has
      // no name there.
      return std::string(kProcessorNames[static_cast<size_t>(state.processorClass)]);
  }
}

std::string DetectCoprocessor(platform::MachineProbe& probe, const DetectorState& state) {
  switch (ProbeCoprocessorClass(probe)) {
    case CoprocessorClass::None:
      return "None";
    case CoprocessorClass::I8087:
      return "8087";
    case CoprocessorClass::I80287:
      return "80287";
    case CoprocessorClass::I80387:
      // The same probe result covers three parts, so the processor class settles the name.
      if (state.processorClass == ProcessorClass::I80486) return "Built-In";
      if (state.processorClass == ProcessorClass::I80286) return "80287XL";
      return "80387";
    case CoprocessorClass::Unidentified:
      break;
  }
  return "Unknown";
}

bool ProcessorLacksCmos(std::string_view processor) {
  // The end lies just past the 80186, the sixth name. The match is on the whole text, so the
  // unknown text, the 80386 bug text and the 80486SX name all give false.
  const auto end = kProcessorNames.begin() + kProcessorsWithoutCmos;
  return std::find(kProcessorNames.begin(), end, processor) != end;
}

}  // namespace qvl
