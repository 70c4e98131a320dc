// QVLMGR.DAT read back: a sound list is loaded as stored; a list that does not read cleanly
// (damaged Count or Limit, an item that is not an entry, a nested list, an entry cut short,
// bytes left over) is kept under its side name with its bytes, and the entries that could
// be read come back in their order. A file that cannot be read stays where it is.
#include "core/config_list_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/side_name.h"
#include "core/tests/test_support.h"
#include "platform/fake_file_system.h"

namespace qvl {
namespace {

using platform::DosError;
using testing::ByteImage;

constexpr std::string_view kListFile = "QVLMGR.DAT";
// Size of a stored entry, its type number included.
constexpr size_t kEntry = 193;

// One stored entry with the description `description`; `type` stands in for its type number.
std::string Entry(std::string_view description, uint16_t type = 10005) {
  return ByteImage(kEntry).Word(0, type).Text(2, description).Text(48, "F").bytes();
}

// The values are signed so that a case can pass a negative one; the cast stores -1 as the word
// 0xFFFF. The defaults match the Limit and Delta of a new list.
std::string Header(int16_t count, int16_t limit = 10, int16_t delta = 10) {
  return ByteImage(8)
      .Word(0, 10006)
      .Word(2, static_cast<uint16_t>(count))
      .Word(4, static_cast<uint16_t>(limit))
      .Word(6, static_cast<uint16_t>(delta))
      .bytes();
}

// These strings are built at start-up, and kCases copies them. Initialisation within one source
// file follows the order of definition, so they must stay above that table.
const std::string kOne = Entry("One");
const std::string kTwo = Entry("Two");
const std::string kThree = Entry("Three");
const std::string kThreeEntries = kOne + kTwo + kThree;

struct Case {
  const char* what;
  std::string bytes;
  RecordStatus status;
  // Descriptions expected in the list, in stored order.
  std::vector<std::string> kept;
};

// GoogleTest finds this by its name and argument type and uses it to show a parameter, so a
// failure prints the case's name.
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.what;
}

std::vector<std::string> Descriptions(const TConfigList& list) {
  std::vector<std::string> descriptions;
  for (int i = 0; i < list.Count(); ++i) descriptions.push_back(list.EntryAt(i)->Description());
  return descriptions;
}

// A bad item must be consumed whole for the entries after it to be found: the damaged type number
// 0x2615 differs from 10005 (0x2715) in one bit and still covers 193 bytes, and the nested list
// takes "Inner" with it. A negative Count reads all the entries there, while a Count of 2 stops
// after two and makes the third left-over data.
const Case kCases[] = {
    {"three entries", Header(3) + kThreeEntries, RecordStatus::Loaded, {"One", "Two", "Three"}},
    {"no entry", Header(0), RecordStatus::Loaded, {}},
    {"Limit equal to Count",
     Header(3, 3, 0) + kThreeEntries,
     RecordStatus::Loaded,
     {"One", "Two", "Three"}},
    {"Count -1", Header(-1) + kThreeEntries, RecordStatus::Damaged, {"One", "Two", "Three"}},
    {"Count -1 and no entry", Header(-1), RecordStatus::Damaged, {}},
    {"Count beyond the entries there",
     Header(5) + kThreeEntries,
     RecordStatus::Damaged,
     {"One", "Two", "Three"}},
    {"negative Limit",
     Header(3, -1) + kThreeEntries,
     RecordStatus::Damaged,
     {"One", "Two", "Three"}},
    {"Limit below Count",
     Header(3, 2) + kThreeEntries,
     RecordStatus::Damaged,
     {"One", "Two", "Three"}},
    {"an entry's type number damaged",
     Header(3) + kOne + Entry("Two", 0x2615) + kThree,
     RecordStatus::Damaged,
     {"One", "Three"}},
    {"an item of another registered type",
     Header(3) + kOne + ByteImage(268).Word(0, 10002).bytes() + kThree,
     RecordStatus::Damaged,
     {"One", "Three"}},
    {"no object where an entry belongs",
     Header(3) + kOne + std::string(2, '\0') + kThree,
     RecordStatus::Damaged,
     {"One", "Three"}},
    {"a nested list",
     Header(3) + kOne + Header(1) + Entry("Inner") + kThree,
     RecordStatus::Damaged,
     {"One", "Three"}},
    {"the last entry cut short",
     Header(3) + kThreeEntries.substr(0, 2 * kEntry + 100),
     RecordStatus::Damaged,
     {"One", "Two"}},
    {"the header cut short", Header(3).substr(0, 5), RecordStatus::Damaged, {}},
    {"bytes left over",
     Header(3) + kThreeEntries + "xyz",
     RecordStatus::Damaged,
     {"One", "Two", "Three"}},
    {"a whole entry left over", Header(2) + kThreeEntries, RecordStatus::Damaged, {"One", "Two"}},
    {"another record type", ByteImage(268).Word(0, 10002).bytes(), RecordStatus::Damaged, {}},
    {"first word 0",
     std::string(2, '\0') + Header(3).substr(2) + kThreeEntries,
     RecordStatus::Damaged,
     {}},
    {"empty file", "", RecordStatus::Damaged, {}},
};

class ConfigListFileTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override { testing::RegisterAllTypes(); }
  // Each test gets a new fixture, so files and renames do not carry over between cases.
  platform::FakeFileSystem files;
};

TEST_P(ConfigListFileTest, KeepsTheReadableEntriesAndSetsADamagedFileAside) {
  const Case& c = GetParam();
  files.PutFile(kListFile, c.bytes);
  // Occupies the first side name, so a damaged file has to go to the next one, and the earlier
  // file must survive.
  files.PutFile("QVLMGR.DA0", "an earlier one");
  ConfigListRead read = ReadConfigListFile(files, kListFile);
  EXPECT_EQ(read.outcome.status, c.status);
  EXPECT_EQ(read.outcome.fileName, kListFile);
  // Even a file with nothing readable in it yields a list, though an empty one; a null list is
  // kept for missing and unreadable files.
  ASSERT_NE(read.list, nullptr);
  EXPECT_EQ(Descriptions(*read.list), c.kept);
  // Holds for damaged headers too: a stored Limit of -1 or 2 with three entries must have been
  // raised to at least 3.
  EXPECT_GE(read.list->Limit(), read.list->Count());
  EXPECT_EQ(files.Contents("QVLMGR.DA0"), "an earlier one");
  if (c.status == RecordStatus::Loaded) {
    EXPECT_EQ(files.Contents(kListFile), c.bytes);
    // Compared only for a sound file, because a repaired Count or Limit would be written
    // differently.
    EXPECT_EQ(testing::Stored(*read.list), c.bytes) << "written back as it was";
    EXPECT_FALSE(files.FileExists("QVLMGR.DA1"));
  } else {
    EXPECT_EQ(read.outcome.sideName, "QVLMGR.DA1");
    // The file is moved, not copied, so its own name is free afterwards.
    EXPECT_FALSE(files.FileExists(kListFile));
    EXPECT_EQ(files.Contents("QVLMGR.DA1"), c.bytes);
  }
}

INSTANTIATE_TEST_SUITE_P(StoredLists, ConfigListFileTest, ::testing::ValuesIn(kCases));

TEST(ConfigListFile, ADamagedFileThatCannotBeMovedStaysAndItsEntriesComeBack) {
  testing::RegisterAllTypes();
  platform::FakeFileSystem files;
  // The negative Count makes the file damaged while its one entry stays readable.
  const std::string bytes = Header(-1) + kOne;
  files.PutFile(kListFile, bytes);
  // Takes all hundred names, built by SideName itself so that they are the ones that will be
  // tried. Their being there is enough; the contents do not matter.
  for (int i = 0; i < kSideNameCount; ++i) files.PutFile(SideName(kListFile, i), "");
  ConfigListRead read = ReadConfigListFile(files, kListFile);
  EXPECT_EQ(read.outcome.status, RecordStatus::Damaged);
  EXPECT_EQ(read.outcome.sideName, "");
  // The same error that SetAside gives when it has skipped every candidate.
  EXPECT_EQ(read.outcome.error, DosError::FileExists);
  EXPECT_EQ(files.Contents(kListFile), bytes);
  ASSERT_NE(read.list, nullptr);
  EXPECT_EQ(Descriptions(*read.list), std::vector<std::string>{"One"});
}

TEST(ConfigListFile, MissingAndUnreadableFilesGiveNoList) {
  testing::RegisterAllTypes();
  platform::FakeFileSystem files;
  ConfigListRead missing = ReadConfigListFile(files, kListFile);
  EXPECT_EQ(missing.outcome.status, RecordStatus::Missing);
  EXPECT_EQ(missing.list, nullptr);

  // The contents are sound, so only the failing open can cause the Unreadable status.
  const std::string bytes = Header(1) + kOne;
  files.PutFile(kListFile, bytes);
  files.FailOpens(kListFile, 1, DosError::AccessDenied);
  ConfigListRead unreadable = ReadConfigListFile(files, kListFile);
  EXPECT_EQ(unreadable.outcome.status, RecordStatus::Unreadable);
  EXPECT_EQ(unreadable.outcome.error, DosError::AccessDenied);
  EXPECT_EQ(unreadable.list, nullptr);
  EXPECT_EQ(files.Contents(kListFile), bytes);
  // A failed open says nothing about the contents, so the file must not be set aside.
  EXPECT_FALSE(files.FileExists("QVLMGR.DA0"));
}

}  // namespace
}  // namespace qvl
