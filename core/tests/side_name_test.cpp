// Setting a damaged file aside under a free name of its series.
#include "core/side_name.h"

#include <gtest/gtest.h>

#include "platform/fake_file_system.h"

namespace qvl {
namespace {

// Checks the names under which a damaged file is kept and the move to such a name. SideName writes
// the index over the end of the extension, so 10 turns CFG into C10, and SetAside moves the file
// to the first name of that series that is free.
TEST(SideNameTest, SeriesKeepsTheDirectoryAndAsMuchOfTheExtensionAsFits) {
  // Only the last part of the path counts for the extension: the dot in DIR.X is passed over and
  // NAME gets a new extension, ".0".
  const struct {
    const char* name;
    int index;
    const char* side;
  } cases[] = {
      {"QVLMGR.CFG", 0, "QVLMGR.CF0"},
      {"QVLMGR.CFG", 9, "QVLMGR.CF9"},
      {"QVLMGR.CFG", 10, "QVLMGR.C10"},
      {"QVLMGR.CFG", 99, "QVLMGR.C99"},
      {"C:\\QVLMGR\\QVLMGR.DAT", 1, "C:\\QVLMGR\\QVLMGR.DA1"},
      {"WORK.A", 3, "WORK.A3"},
      {"..\\DIR.X\\NAME", 0, "..\\DIR.X\\NAME.0"},
      {"A:NAME", 42, "A:NAME.42"},
  };
  for (const auto& c : cases) EXPECT_EQ(SideName(c.name, c.index), c.side) << c.name;
}

TEST(SideNameTest, SetAsideTakesTheFirstFreeName) {
  platform::FakeFileSystem files;
  files.PutFile("QVLMGR.CFG", "damaged");
  files.PutFile("QVLMGR.CF0", "older");
  // A directory blocks a name just as a file does, so the move goes on to CF2.
  files.PutDirectory("QVLMGR.CF1");
  platform::Result<std::string> side = SetAside(files, "QVLMGR.CFG");
  ASSERT_TRUE(side.ok());
  EXPECT_EQ(*side, "QVLMGR.CF2");
  EXPECT_FALSE(files.FileExists("QVLMGR.CFG"));
  EXPECT_EQ(files.Contents("QVLMGR.CF2"), "damaged");
  EXPECT_EQ(files.Contents("QVLMGR.CF0"), "older");
}

TEST(SideNameTest, SetAsideFailsWhenTheSeriesIsFull) {
  platform::FakeFileSystem files;
  files.PutFile("X.DAT", "damaged");
  // With each name taken, the call must fail and leave the file alone instead of replacing an
  // older copy.
  for (int i = 0; i < kSideNameCount; ++i) files.PutFile(SideName("X.DAT", i), "");
  platform::Result<std::string> side = SetAside(files, "X.DAT");
  EXPECT_FALSE(side.ok());
  EXPECT_EQ(side.error(), platform::DosError::FileExists);
  EXPECT_EQ(files.Contents("X.DAT"), "damaged");
}

}  // namespace
}  // namespace qvl
