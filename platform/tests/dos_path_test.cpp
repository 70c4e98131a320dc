/*
 * Checks how DOS names are taken apart, walked and put together again. ParseDosPath only splits a
 * name, keeping the letter case of its components and any "..", while WalkComponents applies the
 * components to a directory.
 */
#include "platform/dos_path.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// One name and the parts expected from it. A drive and a root are independent: "C:X" names a drive
// but is not rooted.
struct ParseCase {
  const char* name;
  std::optional<char> drive;
  bool rooted;
  std::vector<std::string> components;
};

TEST(ParseDosPath, SplitsDriveRootAndComponents) {
  const ParseCase cases[] = {
      {"C:\\QVLMGR\\DEFAULT.A", 'C', true, {"QVLMGR", "DEFAULT.A"}},
      {"c:/qvlmgr/default.a", 'C', true, {"qvlmgr", "default.a"}},
      {"\\AUTOEXEC.BAT", std::nullopt, true, {"AUTOEXEC.BAT"}},
      {"QVLMGR.CFG", std::nullopt, false, {"QVLMGR.CFG"}},
      {"..\\X", std::nullopt, false, {"..", "X"}},
      {"C:X", 'C', false, {"X"}},
      {"C:", 'C', false, {}},
      {"C:\\", 'C', true, {}},
      {"D:\\\\A\\\\B\\", 'D', true, {"A", "B"}},
  };
  for (const ParseCase& c : cases) {
    Result<DosPath> path = ParseDosPath(c.name);
    ASSERT_TRUE(path) << c.name;
    EXPECT_EQ(path->drive, c.drive) << c.name;
    EXPECT_EQ(path->rooted, c.rooted) << c.name;
    EXPECT_EQ(path->components, c.components) << c.name;
  }
}

TEST(ParseDosPath, RefusesEmptyAndMalformedNames) {
  // The explicit length of 3 keeps the zero byte in the name; without it the view would end after
  // "X", a valid name.
  for (std::string_view name : {std::string_view(""), std::string_view("A:B:C"),
                                std::string_view("X\0Y", 3), std::string_view("1:\\X")}) {
    EXPECT_EQ(ParseDosPath(name).error(), DosError::PathNotFound) << name;
  }
}

TEST(WalkComponents, DotDotStopsAtTheRoot) {
  std::vector<std::string> directory = {"QVLMGR"};
  // The first ".." empties the list and the second has nothing to remove; "." changes nothing, and
  // DOS is entered and left before TEMP.
  WalkComponents(directory, {"..", "..", ".", "DOS", "..", "TEMP"});
  EXPECT_EQ(directory, std::vector<std::string>{"TEMP"});
}

TEST(DosNames, CompareWithoutCaseAndFormWithDrive) {
  EXPECT_TRUE(SameDosName("Default.A", "DEFAULT.a"));
  EXPECT_FALSE(SameDosName("DEFAULT.A", "DEFAULT.C"));
  EXPECT_FALSE(SameDosName("DEFAULT", "DEFAULT.A"));
  EXPECT_EQ(DosUpper("qvlmgr.cfg"), "QVLMGR.CFG");
  // Only the bare root ends in a backslash.
  EXPECT_EQ(DriveForm('C', {}), "C:\\");
  EXPECT_EQ(DriveForm('C', {"QVLMGR", "X"}), "C:\\QVLMGR\\X");
}

}  // namespace
}  // namespace platform
