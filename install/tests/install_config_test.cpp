// INSTALL.CFG: the byte layout of the three types against an image built by offset, the
// file read back, and every damaged form refused with what is wrong named, before anything
// of it is used; the plain DOS file name rule for its names.
#include "install/install_config.h"

#include <gtest/gtest.h>

#include <string>

#include "core/tests/test_support.h"
#include "install/install_config_file.h"
#include "install/tests/install_fixture.h"
#include "platform/fake_file_system.h"
#include "tv/objects/dos_stream.h"

namespace qvl {
namespace {

using testing::ByteImage;
using testing::Stored;

// Two entries: QVLMGR of 123456 bytes and README.DOC stored as READ.ME, of 789 bytes.
ByteImage SampleImage() {
  // 128 bytes: 56 for the configuration's own fields, 8 for the list's type, count, limit and
  // delta, and 32 for each of two entries. An entry is a type word, two names of 13 bytes (a
  // length byte and up to 12 characters) and a four-byte size: 2 + 13 + 13 + 4 = 32, so the second
  // starts at 64 + 32 = 96.
  ByteImage image(128);
  image.Word(0, 10015)
      .Word(2, 2)
      .Long(4, 124245)
      .Word(56, 10014)
      .Word(58, 2)
      .Word(60, 10)
      .Word(62, 10)
      .Word(64, 10013)
      .Text(66, "QVLMGR")
      .Text(79, "QVLMGR")
      .Long(92, 123456)
      .Word(96, 10013)
      .Text(98, "README.DOC")
      .Text(111, "READ.ME")
      .Long(124, 789);
  return image;
}

// The same content as SampleImage, built from objects. The total is the sum of the sizes, 123456 +
// 789 = 124245, and the list's default limit and delta are the 10 and 10 of the image.
std::unique_ptr<TInstallConfig> SampleConfig() {
  auto files = std::make_unique<TInstallFileList>();
  files->Insert(std::make_unique<TInstallFileEntry>("QVLMGR", "QVLMGR", 123456));
  files->Insert(std::make_unique<TInstallFileEntry>("README.DOC", "READ.ME", 789));
  return std::make_unique<TInstallConfig>(2, 124245, std::move(files));
}

InstallConfigDecoding Decode(const std::string& bytes) {
  // Each call gets a file system of its own, so no case sees another's bytes. It is declared
  // before the stream because the stream reads through it and must be destroyed first.
  platform::FakeFileSystem files;
  files.PutFile("INSTALL.CFG", bytes);
  tv::TDosStream stream(files, "INSTALL.CFG", tv::stOpenRead);
  return DecodeInstallConfig(stream);
}

class InstallConfigTest : public ::testing::Test {
 protected:
  // Objects are stored and read back by their type numbers, so the types have to be registered
  // before any test does either.
  void SetUp() override { testing::RegisterInstallerTypes(); }
};

TEST_F(InstallConfigTest, StoresTheLayoutByteForByte) {
  EXPECT_EQ(Stored(*SampleConfig()), SampleImage().bytes());
}

TEST_F(InstallConfigTest, AnEmptyListIsTheHeaderAlone) {
  // The two counts and the total are left at zero, but the limit and delta of an empty list are
  // still 10, and no entry follows byte 63.
  ByteImage image(64);
  image.Word(0, 10015).Word(56, 10014).Word(60, 10).Word(62, 10);
  EXPECT_EQ(Stored(TInstallConfig(0, 0, std::make_unique<TInstallFileList>())), image.bytes());
}

TEST_F(InstallConfigTest, DecodesTheImageWithEveryField) {
  ByteImage image = SampleImage();
  // These three places lie between the total, which ends at byte 7, and the list at 56. Values
  // other than zero show that they are carried along instead of being cleared.
  image.Byte(8, 0xAB).Byte(53, 0xCD).Word(54, 0x1234);
  InstallConfigDecoding decoding = Decode(image.bytes());
  // The problem is printed on failure, since it says why the image was refused.
  ASSERT_NE(decoding.config, nullptr) << decoding.problem;
  const TInstallConfig& config = *decoding.config;
  EXPECT_EQ(config.FileCount(), 2);
  EXPECT_EQ(config.TotalBytes(), 124245);
  ASSERT_EQ(config.Files().Count(), 2);
  EXPECT_EQ(config.Files().Limit(), 10);
  EXPECT_EQ(config.Files().Delta(), 10);
  EXPECT_EQ(config.Files().EntryAt(1)->SourceName(), "README.DOC");
  EXPECT_EQ(config.Files().EntryAt(1)->TargetName(), "READ.ME");
  EXPECT_EQ(config.Files().EntryAt(1)->Size(), 789);
  // The reserved fields come back as they were.
  EXPECT_EQ(Stored(config), image.bytes());
}

TEST_F(InstallConfigTest, TheFileIsReadFromTheCurrentDirectory) {
  platform::FakeFileSystem files;
  // Nothing has been put on this file system yet. A missing file gets one plain line, without the
  // centred lines used for a damaged one.
  InstallConfigFileRead missing = ReadInstallConfigFile(files);
  EXPECT_EQ(missing.config, nullptr);
  EXPECT_EQ(missing.message, "INSTALL.CFG Not Found.");

  files.PutFile("C:\\INSTALL.CFG", SampleImage().bytes());
  InstallConfigFileRead found = ReadInstallConfigFile(files);
  ASSERT_NE(found.config, nullptr) << found.message;
  EXPECT_EQ(found.config->Files().EntryAt(0)->SourceName(), "QVLMGR");

  // The list still announces 2 entries, which need 64 + 2 * 32 = 128 bytes, but only 100 are
  // there.
  files.PutFile("C:\\INSTALL.CFG", SampleImage().bytes().substr(0, 100));
  EXPECT_EQ(ReadInstallConfigFile(files).message,
            "\x03INSTALL.CFG Is Damaged:\r\x03Its 2 Entries Do Not Fit Its 100 Bytes.\r"
            "\x03Nothing Was Installed.\r");
}

// Damaged files: what each is told as.

struct DamageCase {
  const char* name;
  // Called when the test runs, so each case makes its own image.
  std::function<std::string()> bytes;
  std::string problem;
};

// Starts from the intact image and lets the case change it, so the problem reported can come only
// from that change.
std::string Damaged(const std::function<void(ByteImage&)>& change) {
  ByteImage image = SampleImage();
  change(image);
  return image.bytes();
}

class DamagedInstallConfigTest : public InstallConfigTest,
                                 public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedInstallConfigTest, IsRefusedWithWhatIsWrong) {
  InstallConfigDecoding decoding = Decode(GetParam().bytes());
  // No partly read configuration may come back along with the problem.
  EXPECT_EQ(decoding.config, nullptr);
  EXPECT_EQ(decoding.problem, GetParam().problem);
}

// The sizes follow from 64 bytes before the entries and 32 for each. 40 bytes end inside the first
// part; 127 are one short of the 128 that two entries need; three more give 131, so 3 are left
// over; a count of 3 would need 160. The count is a signed word, so 0xFFFF reads as -1. Byte 111
// is the length of the second entry's target name, and 13 exceeds the 12 it can hold. Names are
// checked in both fields, source at 66 and target at 79 and 111.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedInstallConfigTest,
    ::testing::Values(
        DamageCase{"Empty", [] { return std::string(); }, "It Is Cut Short."},
        DamageCase{"CutInsideTheHeader", [] { return SampleImage().bytes().substr(0, 40); },
                   "It Is Cut Short."},
        DamageCase{"CutInsideAnEntry", [] { return SampleImage().bytes().substr(0, 127); },
                   "Its 2 Entries Do Not Fit Its 127 Bytes."},
        DamageCase{"BytesAfterTheLastEntry", [] { return SampleImage().bytes() + "xyz"; },
                   "It Has 3 Bytes After Its Last Entry."},
        DamageCase{"CountBeyondTheFile",
                   [] { return Damaged([](ByteImage& i) { i.Word(58, 3); }); },
                   "Its 3 Entries Do Not Fit Its 128 Bytes."},
        DamageCase{"NegativeCount",
                   [] { return Damaged([](ByteImage& i) { i.Word(58, 0xFFFF); }); },
                   "Its Count Of Entries Is Negative (-1)."},
        DamageCase{"LimitBelowCount", [] { return Damaged([](ByteImage& i) { i.Word(60, 1); }); },
                   "Its Limit Of 1 Is Below Its Count Of 2."},
        DamageCase{"AnotherRecordType",
                   [] { return Damaged([](ByteImage& i) { i.Word(0, 10011); }); },
                   "It Holds Object Type 10011 Where 10015 Belongs."},
        DamageCase{"UnregisteredListType",
                   [] { return Damaged([](ByteImage& i) { i.Word(56, 4711); }); },
                   "It Holds Object Type 4711 Where 10014 Belongs."},
        DamageCase{"EntryOfAnotherType",
                   [] { return Damaged([](ByteImage& i) { i.Word(96, 10005); }); },
                   "It Holds Object Type 10005 Where 10013 Belongs."},
        DamageCase{"NameLongerThanItsField",
                   [] { return Damaged([](ByteImage& i) { i.Byte(111, 13); }); },
                   "Entry 2 Has A Name Longer Than 12 Characters."},
        DamageCase{"NameWithADrive",
                   [] { return Damaged([](ByteImage& i) { i.Text(79, "C:QVLMGR"); }); },
                   "Entry 1 Names \"C:QVLMGR\", Which Is Not A Plain File Name."},
        DamageCase{"NameWithABackslash",
                   [] { return Damaged([](ByteImage& i) { i.Text(111, "\\CONFIG.SYS"); }); },
                   "Entry 2 Names \"\\CONFIG.SYS\", Which Is Not A Plain File Name."},
        DamageCase{"NameClimbingUp",
                   [] { return Damaged([](ByteImage& i) { i.Text(111, "..\\X"); }); },
                   "Entry 2 Names \"..\\X\", Which Is Not A Plain File Name."},
        DamageCase{"EmptyName", [] { return Damaged([](ByteImage& i) { i.Text(66, ""); }); },
                   "Entry 1 Names \"\", Which Is Not A Plain File Name."}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

// Plain DOS file names.

TEST(PlainDosFileNameTest, TakesOnlyANameInTheCurrentDirectory) {
  // Up to 8 characters, and after a dot up to 3. Lower case and signs such as ~ and $ are
  // accepted, and CON is harmless as an extension because DOS looks for device names in the part
  // before the dot.
  for (const char* name : {"QVLMGR", "README.DOC", "QVLMGR.CF_", "A", "12345678.123", "X.CON",
                           "readme.doc", "~$A.{}"}) {
    EXPECT_TRUE(IsPlainDosFileName(name)) << name;
  }
  // A drive, a slash or dots could lead out of the directory. The others break the form: 9
  // characters, an extension of 4, an empty part on either side of the dot, two dots, a blank or a
  // wildcard. NUL.TXT is refused since DOS takes it for the device whatever the extension.
  for (const char* name : {"", ".", "..", "..\\X", "C:X", "A\\B", "A/B", "123456789", "A.1234",
                           "A.", ".DOC", "A.B.C", "CON", "NUL.TXT", "A B", "A*"}) {
    EXPECT_FALSE(IsPlainDosFileName(name)) << name;
  }
}

}  // namespace
}  // namespace qvl
