#include "platform/host_processor_probes.h"

namespace platform::host_probes {

#if defined(__x86_64__)

namespace {

constexpr uint64_t kHighNibble = 0xF000;
constexpr uint64_t kAlignmentCheck = 1u << 18;

// The coprocessor's environment as FNSTENV stores it in 32-bit protected form.
struct X87Environment {
  uint8_t bytes[28];
};

}  // namespace

// The stack pointer is moved below the red zone first: the pushes must not overwrite what
// the compiler keeps there.

__attribute__((noinline)) std::optional<uint8_t> ShiftCount() {
  uint8_t value = 0xFF;
  uint8_t count = 32;
  asm volatile("shlb %%cl, %0" : "+q"(value) : "c"(count) : "cc");
  return value;
}

__attribute__((noinline)) std::optional<bool> PushStackPointer() {
  uint64_t popped = 0;
  uint64_t after = 0;
  asm volatile(
      "sub $128, %%rsp\n\t"
      "push %%rsp\n\t"
      "pop %0\n\t"
      "mov %%rsp, %1\n\t"
      "add $128, %%rsp"
      : "=&r"(popped), "=&r"(after)
      :
      : "memory");
  return popped == after;
}

__attribute__((noinline)) std::optional<FlagsHighNibble> FlagsHighNibbleBits() {
  uint64_t original = 0;
  uint64_t cleared = 0;
  uint64_t set = 0;
  asm volatile(
      "sub $128, %%rsp\n\t"
      "pushfq\n\t"
      "pop %0\n\t"
      "mov %0, %1\n\t"
      "and $-61441, %1\n\t"  // bits 12 to 15 cleared
      "push %1\n\t"
      "popfq\n\t"
      "pushfq\n\t"
      "pop %1\n\t"
      "mov %0, %2\n\t"
      "or $0xF000, %2\n\t"
      "push %2\n\t"
      "popfq\n\t"
      "pushfq\n\t"
      "pop %2\n\t"
      "push %0\n\t"
      "popfq\n\t"
      "add $128, %%rsp"
      : "=&r"(original), "=&r"(cleared), "=&r"(set)
      :
      : "cc", "memory");
  if ((cleared & kHighNibble) == kHighNibble) return FlagsHighNibble::StuckSet;
  if ((set & kHighNibble) == 0) return FlagsHighNibble::StuckClear;
  return FlagsHighNibble::Free;
}

__attribute__((noinline)) std::optional<bool> AlignmentFlag() {
  uint64_t original = 0;
  uint64_t toggled = 0;
  // With the alignment flag set, every access must be aligned: the stack pointer is aligned
  // to 16 and only whole quadwords are pushed and popped until the flags are put back.
  asm volatile(
      "mov %%rsp, %%rdx\n\t"
      "sub $128, %%rsp\n\t"
      "and $-16, %%rsp\n\t"
      "pushfq\n\t"
      "pop %0\n\t"
      "mov %0, %1\n\t"
      "xor $0x40000, %1\n\t"
      "push %1\n\t"
      "popfq\n\t"
      "pushfq\n\t"
      "pop %1\n\t"
      "push %0\n\t"
      "popfq\n\t"
      "mov %%rdx, %%rsp"
      : "=&r"(original), "=&r"(toggled)
      :
      : "rdx", "cc", "memory");
  return ((original ^ toggled) & kAlignmentCheck) != 0;
}

__attribute__((noinline)) std::optional<uint16_t> CoprocessorInit() {
  X87Environment saved{};
  uint16_t control = 0;
  asm volatile(
      "fnstenv %1\n\t"
      "fninit\n\t"
      "fnstcw %0\n\t"
      "fldenv %1"
      : "+m"(control), "+m"(saved)
      :
      : "memory");
  return control;
}

__attribute__((noinline)) std::optional<uint16_t> InfinityCompare() {
  X87Environment saved{};
  uint16_t status = 0;
  const float zero = 0.0f;
  // +1/0 and -1/0 with the division by zero masked; -inf (st0) is compared with +inf.
  asm volatile(
      "fnstenv %1\n\t"
      "fninit\n\t"
      "fld1\n\t"
      "fdivs %2\n\t"
      "fld1\n\t"
      "fchs\n\t"
      "fdivs %2\n\t"
      "fcompp\n\t"
      "fnstsw %0\n\t"
      "fnclex\n\t"
      "fldenv %1"
      : "+m"(status), "+m"(saved)
      : "m"(zero)
      : "memory");
  return status;
}

#else

std::optional<uint8_t> ShiftCount() {
  return std::nullopt;
}
std::optional<bool> PushStackPointer() {
  return std::nullopt;
}
std::optional<FlagsHighNibble> FlagsHighNibbleBits() {
  return std::nullopt;
}
std::optional<bool> AlignmentFlag() {
  return std::nullopt;
}
std::optional<uint16_t> CoprocessorInit() {
  return std::nullopt;
}
std::optional<uint16_t> InfinityCompare() {
  return std::nullopt;
}

#endif

}  // namespace platform::host_probes
