// The FileName rule: DOS base names of one to eight characters, device names refused.
#include "config/dos_file_name.h"

#include <gtest/gtest.h>

#include <string>

namespace qvl {
namespace {

// A name and whether the rule takes it as a base name.
struct NameCase {
  std::string name;
  bool valid;
};

TEST(DosFileNameTest, BaseNamesAndWhatIsRefused) {
  // Both ends of the length are covered: 1 and 8 characters pass, 0 and 9 do not. COM5 and LPT4
  // are valid because the refused devices end at COM4 and LPT3. Small letters make no difference,
  // so "con" and "Lpt2" are refused too.
  const NameCase cases[] = {
      {"DEFAULT", true},  {"A", true},       {"12345678", true},   {"MY_CFG-1", true},
      {"!#$%&'()", true}, {"@^_`{}~", true}, {"default", true},    {"COM5", true},
      {"LPT4", true},     {"CONFIG", true},  {"", false},          {"123456789", false},
      {"C:NAME", false},  {"\\NAME", false}, {"DIR\\NAME", false}, {"NAME.A", false},
      {"MY NAME", false}, {" NAME", false},  {"A*", false},        {"A?", false},
      {"A+B", false},     {"A,B", false},    {"A;B", false},       {"A=B", false},
      {"A<B", false},     {"A>B", false},    {"A[B]", false},      {"A|B", false},
      {"A\"B", false},    {"A/B", false},    {"A\x01", false},     {"A\x7F", false},
      {"CON", false},     {"PRN", false},    {"AUX", false},       {"NUL", false},
      {"COM1", false},    {"COM4", false},   {"LPT1", false},      {"LPT3", false},
      {"con", false},     {"Lpt2", false},
  };
  for (const NameCase& c : cases) EXPECT_EQ(IsValidDosBaseName(c.name), c.valid) << c.name;
}

TEST(DosFileNameTest, DeviceNames) {
  for (const char* device :
       {"CON", "PRN", "AUX", "NUL", "COM1", "COM2", "COM3", "COM4", "LPT1", "LPT2", "LPT3"}) {
    EXPECT_TRUE(IsDosDeviceName(device)) << device;
  }
  // Near misses: the whole name has to match. CONS and PRN1 only begin like a device, CO and COM
  // are cut short, and COM0 lies below the first port number.
  for (const char* name : {"CONS", "CO", "COM", "COM0", "LPT", "NULL", "PRN1"}) {
    EXPECT_FALSE(IsDosDeviceName(name)) << name;
  }
}

}  // namespace
}  // namespace qvl
