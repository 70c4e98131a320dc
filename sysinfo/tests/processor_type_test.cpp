// The processor and coprocessor trees over the answers of the probes, with their texts.
#include "sysinfo/processor_type.h"

#include <gtest/gtest.h>

#include "platform/fake_machine_probe.h"

namespace qvl::testing {
namespace {

using platform::FlagsHighNibble;
using platform::ProbeAnswers;

// A control word of zero: the coprocessor did not store one.
constexpr uint16_t kNoCopro = 0x0000;
// The control word an 80287 or later holds after initialization; an 8087 gives 0x03FF instead.
constexpr uint16_t kLater = 0x037F;
// Condition bit C3, bit 14 of the status word, set when a comparison finds its operands equal.
// Older coprocessors treat both infinities as equal, hence the 80287 row.
constexpr uint16_t kC3 = 0x4000;
// Condition bit C0, bit 8, set for "less than": the two infinities were told apart.
constexpr uint16_t kC0 = 0x0100;

struct ProcessorRow {
  ProbeAnswers answers;
  ProcessorClass code;
  std::string_view expected;
};

// The answers of the processor probes in the order the tree asks them; absent ones cannot
// be run.
ProbeAnswers Probes(std::optional<uint16_t> repeat, std::optional<uint16_t> prefetch = {},
                    std::optional<uint8_t> shift = {}, std::optional<bool> pushesAfter = {},
                    std::optional<FlagsHighNibble> flags = {}, std::optional<bool> alignment = {}) {
  // The POPAD and coprocessor answers are not set here; WithPopAll and WithCoprocessor add them.
  ProbeAnswers a;
  a.repeatPrefixCount = repeat;
  a.prefetchQueueCount = prefetch;
  a.shiftCountResult = shift;
  a.pushesStackPointerAfterPop = pushesAfter;
  a.flagsHighNibble = flags;
  a.alignmentFlagChanges = alignment;
  return a;
}

// Answers that lead past the 8086, NEC and 80186 branches: no repeat count, a shift result of FFh,
// and a stack pointer pushed as it was before. The flags then decide. The queue count is left out,
// as these rows don't need it.
ProbeAnswers Newer(FlagsHighNibble flags, std::optional<bool> alignment = std::nullopt) {
  return Probes(0, {}, 0xFF, true, flags, alignment);
}

// Takes the answers by value and returns them, so the helpers can be nested inside a table row.
ProbeAnswers WithPopAll(ProbeAnswers a, bool bug) {
  a.popAllBug = bug;
  return a;
}
ProbeAnswers WithCoprocessor(ProbeAnswers a, uint16_t control, std::optional<uint16_t> status) {
  a.coprocessorControlWord = control;
  a.infinityCompareStatus = status;
  return a;
}

// A repeat count other than 0 leads to the 8088 and 8086, a shift result of 0 to the NEC chips,
// and a false push answer to the 80188 and 80186. Within each pair the queue count chooses: 4 for
// the 8-bit bus, 6 for the 16-bit one. Counts of 5 and 7 are expected to stay undetermined. On an
// 80486 the coprocessor answer picks the SX text, though the class is the same.
TEST(ProcessorType, TreeRows) {
  const ProcessorRow rows[] = {
      {Probes(1, 4), ProcessorClass::I8088, "Intel 8088"},
      {Probes(9, 2), ProcessorClass::I8088, "Intel 8088"},
      {Probes(1, 6), ProcessorClass::I8086, "Intel 8086"},
      {Probes(1, 5), ProcessorClass::Undetermined, "Unknown CPU Type"},
      {Probes(0, 4, 0), ProcessorClass::V20, "NEC V20"},
      {Probes(0, 6, 0), ProcessorClass::V30, "NEC V30"},
      {Probes(0, 7, 0), ProcessorClass::Undetermined, "Unknown CPU Type"},
      {Probes(0, 4, 0xFF, false), ProcessorClass::I80188, "Intel 80188"},
      {Probes(0, 6, 0xFF, false), ProcessorClass::I80186, "Intel 80186"},
      {Newer(FlagsHighNibble::StuckSet), ProcessorClass::Undetermined, "Unknown CPU Type"},
      {Newer(FlagsHighNibble::StuckClear), ProcessorClass::I80286, "Intel 80286"},
      {WithPopAll(Newer(FlagsHighNibble::Free, false), false), ProcessorClass::I80386,
       "Intel 80386"},
      {WithPopAll(Newer(FlagsHighNibble::Free, false), true), ProcessorClass::I80386,
       "Intel 80386 contains POPAD bug"},
      {Newer(FlagsHighNibble::Free, false), ProcessorClass::I80386, "Intel 80386"},
      {WithCoprocessor(Newer(FlagsHighNibble::Free, true), kNoCopro, std::nullopt),
       ProcessorClass::I80486, "Intel 80486SX"},
      {WithCoprocessor(Newer(FlagsHighNibble::Free, true), kLater, kC0), ProcessorClass::I80486,
       "Intel 80486"},
      // Probes the machine cannot run leave the class undetermined.
      {Probes({}), ProcessorClass::Undetermined, "Unknown CPU Type"},
      {Probes(1), ProcessorClass::Undetermined, "Unknown CPU Type"},
      {Newer(FlagsHighNibble::Free), ProcessorClass::Undetermined, "Unknown CPU Type"},
  };
  for (const ProcessorRow& row : rows) {
    platform::FakeMachineProbe probe;
    probe.description().probes = row.answers;
    // DetectProcessor returns the text and leaves the class in this state, where DetectCoprocessor
    // later reads it. Both results are checked.
    DetectorState state;
    EXPECT_EQ(DetectProcessor(probe, state), row.expected);
    EXPECT_EQ(state.processorClass, row.code) << row.expected;
  }
}

// The answers the machine description gives for each processor lead the tree back to it.
TEST(ProcessorType, DescribedProcessorsAreFoundAgain) {
  // A round trip: ProcessorProbeAnswers turns a class into answers, and the tree must turn them
  // back into that class. A change to a branch of the tree has to be matched there. Undetermined
  // has to survive the trip too.
  for (ProcessorClass code :
       {ProcessorClass::I8088, ProcessorClass::I8086, ProcessorClass::V20, ProcessorClass::V30,
        ProcessorClass::I80188, ProcessorClass::I80186, ProcessorClass::I80286,
        ProcessorClass::I80386, ProcessorClass::I80486, ProcessorClass::Undetermined}) {
    platform::FakeMachineProbe probe;
    probe.description().probes = platform::ProcessorProbeAnswers(code);
    EXPECT_EQ(ProbeProcessorClass(probe), code) << int(code);
  }
}

// The control word is judged first: 0x0000 and 0x1234 mean none, 0x03FF an 8087, and 0x0372 is
// present but unknown. Just 0x037F goes on to the status, where C3 alone or C0 alone is accepted,
// and both or neither give "Unknown". A probe that could not run is also "Unknown", not "None".
TEST(ProcessorType, CoprocessorRows) {
  struct Row {
    std::optional<uint16_t> control;
    std::optional<uint16_t> status;
    ProcessorClass processor;
    std::string_view expected;
  };
  const Row rows[] = {
      {kNoCopro, std::nullopt, ProcessorClass::I80386, "None"},
      {0x1234, std::nullopt, ProcessorClass::I80386, "None"},
      {0x03FF, std::nullopt, ProcessorClass::I8088, "8087"},
      {kLater, kC3, ProcessorClass::I80286, "80287"},
      {kLater, kC0, ProcessorClass::I80486, "Built-In"},
      {kLater, kC0, ProcessorClass::I80286, "80287XL"},
      {kLater, kC0, ProcessorClass::I80386, "80387"},
      {kLater, kC0 | kC3, ProcessorClass::I80386, "Unknown"},
      {kLater, 0, ProcessorClass::I80386, "Unknown"},
      {0x0372, std::nullopt, ProcessorClass::I80386, "Unknown"},
      {std::nullopt, std::nullopt, ProcessorClass::Undetermined, "Unknown"},
  };
  for (const Row& row : rows) {
    platform::FakeMachineProbe probe;
    probe.description().probes.coprocessorControlWord = row.control;
    probe.description().probes.infinityCompareStatus = row.status;
    DetectorState state;
    // Stands in for an earlier DetectProcessor call. The same C0 answer reads "80287XL" beside an
    // 80286, "80387" beside an 80386 and "Built-In" for an 80486.
    state.processorClass = row.processor;
    // A failing row is named by its control word in hex; "dead" marks the row that has none.
    EXPECT_EQ(DetectCoprocessor(probe, state), row.expected)
        << std::hex << row.control.value_or(0xDEAD);
  }
}

// The round trip for the coprocessor. The class comes from the probe alone, without the
// processor's state, so the 80287XL and built-in cases, which are told apart only in the text,
// have no class in this list.
TEST(ProcessorType, DescribedCoprocessorsAreFoundAgain) {
  for (CoprocessorClass kind :
       {CoprocessorClass::None, CoprocessorClass::I8087, CoprocessorClass::I80287,
        CoprocessorClass::I80387, CoprocessorClass::Unidentified}) {
    platform::FakeMachineProbe probe;
    platform::SetCoprocessorProbeAnswers(probe.description().probes, kind);
    EXPECT_EQ(ProbeCoprocessorClass(probe), kind) << int(kind);
  }
}

// The decision rests on the exact text from DetectProcessor, so rewording a name there changes the
// answer here. The match is case-sensitive: "intel 8088" is not recognized. An unknown or empty
// name counts as a machine that does not lack CMOS.
TEST(ProcessorType, ProcessorsWithoutCmos) {
  for (std::string_view name :
       {"Intel 8088", "Intel 8086", "NEC V20", "NEC V30", "Intel 80188", "Intel 80186"}) {
    EXPECT_TRUE(ProcessorLacksCmos(name)) << name;
  }
  for (std::string_view name :
       {"Intel 80286", "Intel 80386", "Intel 80486SX", "Unknown CPU Type", "intel 8088", ""}) {
    EXPECT_FALSE(ProcessorLacksCmos(name)) << name;
  }
}

}  // namespace
}  // namespace qvl::testing
