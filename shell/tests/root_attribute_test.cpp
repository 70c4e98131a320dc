/*
 * Checks how the root attribute in a setup record is carried over to AUTOEXEC.BAT and CONFIG.SYS
 * on the first boot drive. A table of cases gives both files' attributes before and after, and one
 * test body runs them on a fake file system. Together they show that AUTOEXEC.BAT alone decides
 * whether anything is changed. A separate test covers a drive without these files.
 */
#include "shell/root_attribute.h"

#include <gtest/gtest.h>

#include "core/file_helpers.h"
#include "platform/fake_file_system.h"

namespace qvl {
namespace {

using platform::kAttrArchive;
using platform::kAttrReadOnly;

// A rootAttribute of 1 asks for read-only and 0 for archive; the other fields are file attributes
// around the call.
struct AttributeCase {
  uint16_t rootAttribute;
  uint16_t autoexecBefore;
  uint16_t configBefore;
  uint16_t autoexecAfter;
  uint16_t configAfter;
};

class ApplyRootAttributeTest : public ::testing::TestWithParam<AttributeCase> {};

TEST_P(ApplyRootAttributeTest, FollowsTheRootAutoexec) {
  const AttributeCase& c = GetParam();
  platform::FakeFileSystem files;
  files.AddDrive('D');
  files.PutFile("D:\\AUTOEXEC.BAT", "A", c.autoexecBefore);
  files.PutFile("D:\\CONFIG.SYS", "C", c.configBefore);
  files.PutFile("C:\\AUTOEXEC.BAT", "other drive", kAttrArchive);
  TSetupRecord setup = DefaultSetupRecord();
  // The first boot drive is D: here, so code that always went to C: would fail.
  setup.SetBootDrive1("D:\\");
  setup.SetBootDrive2("C:\\");
  setup.SetRootAttribute(c.rootAttribute);

  ApplyRootAttribute(files, setup);

  EXPECT_EQ(GetAttribute(files, "D:\\AUTOEXEC.BAT"), c.autoexecAfter);
  EXPECT_EQ(GetAttribute(files, "D:\\CONFIG.SYS"), c.configAfter);
  EXPECT_EQ(GetAttribute(files, "C:\\AUTOEXEC.BAT"), kAttrArchive);  // second drive untouched
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ApplyRootAttributeTest,
    ::testing::Values(AttributeCase{1, kAttrArchive, kAttrArchive, kAttrReadOnly, kAttrReadOnly},
                      AttributeCase{0, kAttrReadOnly, kAttrReadOnly, kAttrArchive, kAttrArchive},
                      // AUTOEXEC.BAT already as wanted: CONFIG.SYS is left as it is.
                      AttributeCase{1, kAttrReadOnly, kAttrArchive, kAttrReadOnly, kAttrArchive},
                      AttributeCase{0, kAttrArchive, kAttrReadOnly, kAttrArchive, kAttrReadOnly},
                      // Any other word on AUTOEXEC.BAT counts as not as wanted.
                      AttributeCase{1, kAttrReadOnly | kAttrArchive, kAttrArchive, kAttrReadOnly,
                                    kAttrReadOnly}));

// The default record boots from C:, where neither file exists; the call must not create them.
TEST(ApplyRootAttribute, MissingRootFilesAreNoProblem) {
  platform::FakeFileSystem files;
  TSetupRecord setup = DefaultSetupRecord();
  setup.SetRootAttribute(1);
  ApplyRootAttribute(files, setup);
  EXPECT_FALSE(FileExists(files, "C:\\AUTOEXEC.BAT"));
  EXPECT_FALSE(FileExists(files, "C:\\CONFIG.SYS"));
}

}  // namespace
}  // namespace qvl
