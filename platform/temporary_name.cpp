/*
 * Builds and recognizes temporary file names; the format string in TemporaryFileName repeats the
 * prefix, digit count and extension that IsTemporaryFileName checks through the constants, so they
 * must change together.
 */
#include "platform/temporary_name.h"

#include <cctype>
#include <cstdio>

#include "platform/dos_path.h"

namespace platform {

namespace {

constexpr std::string_view kPrefix = "QV";
constexpr std::string_view kExtension = ".TMP";
constexpr size_t kDigits = 6;
constexpr uint32_t kNumberMask = 0xFFFFFF;

}  // namespace

std::string TemporaryFileName(uint32_t number) {
  char buffer[16];
  // The mask keeps the number to six digits: 0x0100A3F1 gives QV00A3F1.TMP, twelve characters plus
  // the terminator.
  std::snprintf(buffer, sizeof buffer, "QV%06X.TMP", static_cast<unsigned>(number & kNumberMask));
  return buffer;
}

bool IsTemporaryFileName(std::string_view name) {
  if (name.size() != kPrefix.size() + kDigits + kExtension.size()) return false;
  const std::string upper = DosUpper(name);
  if (!upper.starts_with(kPrefix) || !upper.ends_with(kExtension)) return false;
  for (size_t i = kPrefix.size(); i < kPrefix.size() + kDigits; ++i) {
    if (std::isxdigit(static_cast<unsigned char>(upper[i])) == 0) return false;
  }
  return true;
}

}  // namespace platform
