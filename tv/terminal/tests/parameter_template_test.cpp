#include "tv/terminal/parameter_template.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "tv/terminal/terminal_capabilities.h"

namespace tv {
namespace {

std::string Expanded(const ParameterTemplate& plain, int p1, int p2 = 0) {
  std::string out;
  plain.AppendTo(out, p1, p2);
  return out;
}

constexpr std::pair<int, int> kParameters[] = {{0, 0},    {1, 9},    {9, 10},   {24, 79},
                                               {99, 100}, {59, 199}, {1023, 5}, {70000, 3}};

// Every template expands as tparm does, over parameters of one to five digits.
void ExpectSameAsTparm(const std::string& capability, int parameters) {
  const std::optional<ParameterTemplate> plain = ParameterTemplate::Of(capability, parameters);
  ASSERT_TRUE(plain.has_value()) << capability;
  for (const auto& [p1, p2] : kParameters) {
    if (parameters == 1) {
      EXPECT_EQ(Expanded(*plain, p1), Expand(capability, p1)) << capability << " " << p1;
    } else {
      EXPECT_EQ(Expanded(*plain, p1, p2), Expand(capability, p1, p2))
          << capability << " " << p1 << "," << p2;
    }
  }
}

// Hand-made capabilities of the plain form: "%i" before, between and after the parameters,
// parameters out of order or repeated, "%%" and text around them.
TEST(ParameterTemplateTest, PlainFormsExpandAsTparmDoes) {
  for (const char* capability : {"\x1b[%i%p1%d;%p2%dH", "\x1b[%p1%d;%p2%dr", "%p2%d,%p1%d",
                                 "%p1%d%i%p1%d;%p2%d", "100%%%p1%d%%", "no parameters", ""}) {
    ExpectSameAsTparm(capability, 2);
  }
  for (const char* capability : {"\x1b[%i%p1%dG", "\x1b[%p1%dX", "%p1%d%p1%d"}) {
    ExpectSameAsTparm(capability, 1);
  }
}

// What tparm does beyond the plain form is left to it; so is a parameter that was not passed.
TEST(ParameterTemplateTest, OtherFormsAreLeftToTparm) {
  for (const auto& [capability, parameters] : std::initializer_list<std::pair<const char*, int>>{
           {"\x1b[%p1%{1}%+%dG", 1},
           {"\x1b=%p1%' '%+%c%p2%' '%+%c", 2},
           {"%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%;m", 1},
           {"%p1%02d", 1},
           {"%i%p1%d%i%p2%d", 2},
           {"%p1%x", 1},
           {"%d", 1},
           {"%p3%d", 2},
           {"%p2%d", 1},
           {"trailing %", 1},
           {"%p1", 1}}) {
    EXPECT_FALSE(ParameterTemplate::Of(capability, parameters).has_value()) << capability;
  }
}

// The terminal types the program meets most: their cursor address has the plain form, and
// every parameter capability that has one expands as tparm expands it.
TEST(ParameterTemplateTest, TerminalTypesCapabilitiesExpandAsTparmDoes) {
  for (const char* type : {"xterm-256color", "linux", "vt100", "screen", "tmux-256color"}) {
    const std::optional<TerminalCapabilities> caps = TerminalCapabilities::OfType(type);
    if (!caps) {
      ADD_FAILURE() << "no terminfo entry for " << type;
      continue;
    }
    EXPECT_TRUE(ParameterTemplate::Of(caps->cursorAddress, 2).has_value()) << type;
    for (const std::string* capability : {&caps->cursorAddress, &caps->changeScrollRegion}) {
      if (ParameterTemplate::Of(*capability, 2)) ExpectSameAsTparm(*capability, 2);
    }
    for (const std::string* capability :
         {&caps->columnAddress, &caps->rowAddress, &caps->parmDownCursor, &caps->parmUpCursor,
          &caps->parmRightCursor, &caps->parmLeftCursor, &caps->eraseChars, &caps->parmIndex,
          &caps->parmRindex, &caps->parmDeleteLine, &caps->parmInsertLine}) {
      if (ParameterTemplate::Of(*capability, 1)) ExpectSameAsTparm(*capability, 1);
    }
  }
}

}  // namespace
}  // namespace tv
