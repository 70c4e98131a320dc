// Byte layouts of the record types against images built by offset.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/records.h"
#include "core/tests/test_support.h"

namespace qvl {
namespace {

using testing::ByteImage;
using testing::ReadBack;
using testing::ReadBackAs;
using testing::Stored;

// Checks the stored form of the record types against byte images laid out by hand at fixed
// offsets. Sample functions build a record and their Image partners place the same values as
// bytes, so a change to one needs the same change in the other. kLayouts joins these pairs for the
// tests that store a record and that read and store an image. The remaining tests go through the
// accessors to check offsets, the cutting of long texts, the defaults and the type numbers.
TConfigState SampleState() {
  // Neighbouring fields hold different values, so two of them stored in the wrong order would show
  // in the image.
  return TConfigState("Work", "Games", "WORK.A", "WORK.C", 0x1234, "kept", 0x01020304, 0xA0B0C0D0,
                      1, 0, "15", 2, 1);
}

ByteImage SampleStateImage() {
  // A text field takes one length byte and its full capacity, whatever the text: 2 + 1 + 45 = 48
  // is where the second description starts. The last word, at 319, ends the record at 321. Bytes
  // that no call sets stand for the zeros behind each text.
  ByteImage image(321);
  image.Word(0, 10011)
      .Text(2, "Work")
      .Text(48, "Games")
      .Text(94, "WORK.A")
      .Text(174, "WORK.C")
      .Word(254, 0x1234)
      .Text(256, "kept")
      .Long(302, 0x01020304)
      .Long(306, 0xA0B0C0D0)
      .Word(310, 1)
      .Word(312, 0)
      .Text(314, "15")
      .Word(317, 2)
      .Word(319, 1);
  return image;
}

TSetupRecord SampleSetup() {
  return TSetupRecord("C:\\", "D:\\", "C:\\QVLMGR", 1, 1, "C:\\QVLMGR\\GENERIC.A",
                      "C:\\QVLMGR\\GENERIC.C");
}

ByteImage SampleSetupImage() {
  // Two drive texts of 1 + 10 bytes, three paths of 1 + 79 and three words, the type number
  // included, give 22 + 240 + 6 = 268.
  ByteImage image(268);
  image.Word(0, 10002)
      .Text(2, "C:\\")
      .Text(13, "D:\\")
      .Text(24, "C:\\QVLMGR")
      .Word(104, 1)
      .Word(106, 1)
      .Text(108, "C:\\QVLMGR\\GENERIC.A")
      .Text(188, "C:\\QVLMGR\\GENERIC.C");
  return image;
}

// The texts end in the index and the attribute alternates between 0 and 1, so entries that change
// places in a list can be told apart. Index 7 gives "Config 7", "CONF7", attribute 1 and so on.
TConfigEntry SampleEntry(int i) {
  const std::string n = std::to_string(i);
  return TConfigEntry("Config " + n, "CONF" + n, static_cast<uint16_t>(i % 2), 3, "PASS" + n,
                      "C:\\CACHE" + n + ".EXE", "/F" + n);
}

// Writes one entry, its own type number included, starting at the given offset. The image must
// have 193 bytes from there on. The texts and the attribute repeat the formulas of SampleEntry and
// have to change with them.
void PutEntryImage(ByteImage& image, size_t at, int i) {
  const std::string n = std::to_string(i);
  image.Word(at, 10005)
      .Text(at + 2, "Config " + n)
      .Text(at + 48, "CONF" + n)
      .Word(at + 57, static_cast<uint16_t>(i % 2))
      .Word(at + 59, 3)
      .Text(at + 61, "PASS" + n)
      .Text(at + 82, "C:\\CACHE" + n + ".EXE")
      .Text(at + 162, "/F" + n);
}

std::unique_ptr<TConfigList> SampleList(int entries) {
  auto list = std::make_unique<TConfigList>();
  // The list takes over the entry through the unique_ptr.
  for (int i = 0; i < entries; ++i) list->Insert(std::make_unique<TConfigEntry>(SampleEntry(i)));
  return list;
}

ByteImage SampleListImage(int entries) {
  // The list starts with four words: type number, count, limit and growth step. The entries follow
  // at 193 bytes each, so entry 2 begins at 8 + 2 * 193 = 394.
  ByteImage image(8 + 193 * static_cast<size_t>(entries));
  image.Word(0, 10006).Word(2, static_cast<uint16_t>(entries)).Word(4, 10).Word(6, 10);
  for (int i = 0; i < entries; ++i) PutEntryImage(image, 8 + 193 * static_cast<size_t>(i), i);
  return image;
}

// Serves the records made of nothing but 255-character texts. Each field takes 256 bytes, so 17 of
// them need 2 + 17 * 256 = 4354.
ByteImage TextFieldsImage(uint16_t type, int fields) {
  ByteImage image(2 + 256 * static_cast<size_t>(fields));
  image.Word(0, type);
  for (int k = 0; k < fields; ++k) {
    image.Text(2 + 256 * static_cast<size_t>(k), "Field " + std::to_string(k));
  }
  return image;
}

// Must give the same text as the loop in TextFieldsImage, because the records and their images are
// compared byte for byte.
std::string FieldText(int k) {
  return "Field " + std::to_string(k);
}

// Holds functions instead of finished objects: ValuesIn copies its cases, which a unique_ptr
// member would not allow, and each test gets a record of its own.
struct LayoutCase {
  const char* name;
  std::function<std::unique_ptr<tv::TStreamable>()> make;
  std::function<ByteImage()> image;
};

const LayoutCase kLayouts[] = {
    {"ConfigState", [] { return std::make_unique<TConfigState>(SampleState()); }, SampleStateImage},
    {"SetupRecord", [] { return std::make_unique<TSetupRecord>(SampleSetup()); }, SampleSetupImage},
    {"ConfigEntry", [] { return std::make_unique<TConfigEntry>(SampleEntry(7)); },
     [] {
       // A single entry has the same layout as an entry inside a list, so the same helper serves
       // with offset 0.
       ByteImage image(193);
       PutEntryImage(image, 0, 7);
       return image;
     }},
    {"EmptyConfigList", [] { return SampleList(0); }, [] { return SampleListImage(0); }},
    {"ThreeEntryConfigList", [] { return SampleList(3); }, [] { return SampleListImage(3); }},
    {"CmosRecord",
     [] {
       return std::make_unique<TCmosRecord>(
           FieldText(0), FieldText(1), FieldText(2), FieldText(3), FieldText(4), FieldText(5),
           FieldText(6), FieldText(7), FieldText(8), FieldText(9), FieldText(10), FieldText(11),
           FieldText(12), FieldText(13), FieldText(14), FieldText(15), FieldText(16));
     },
     [] { return TextFieldsImage(10009, 17); }},
    {"SysInfoRecord",
     [] {
       return std::make_unique<TSysInfoRecord>(
           FieldText(0), FieldText(1), FieldText(2), FieldText(3), FieldText(4), FieldText(5),
           FieldText(6), FieldText(7), FieldText(8), FieldText(9), FieldText(10), FieldText(11),
           FieldText(12), FieldText(13), FieldText(14), FieldText(15), FieldText(16));
     },
     [] { return TextFieldsImage(10010, 17); }},
    {"TextRecord4",
     [] {
       return std::make_unique<TTextRecord4>(FieldText(0), FieldText(1), FieldText(2),
                                             FieldText(3));
     },
     [] { return TextFieldsImage(10012, 4); }},
};

class RecordLayoutTest : public ::testing::TestWithParam<LayoutCase> {
 protected:
  void SetUp() override { testing::RegisterAllTypes(); }
};

TEST_P(RecordLayoutTest, StoreWritesTheImageByteForByte) {
  const std::unique_ptr<tv::TStreamable> record = GetParam().make();
  // Compares the complete bytes, so a missing field, a wrong width or leftover bytes behind a text
  // would all fail here.
  EXPECT_EQ(Stored(*record), GetParam().image().bytes());
}

TEST_P(RecordLayoutTest, ReadThenWriteIsByteIdentical) {
  // Starts from the image and not from a sample record, so this test does not depend on the
  // constructors.
  const std::string image = GetParam().image().bytes();
  testing::Reading reading = ReadBack(image);
  // Stops here if nothing was loaded, because the object is used below.
  ASSERT_NE(reading.object, nullptr);
  EXPECT_EQ(reading.status, tv::stOk);
  EXPECT_EQ(Stored(*reading.object), image);
}

INSTANTIATE_TEST_SUITE_P(AllTypes, RecordLayoutTest, ::testing::ValuesIn(kLayouts),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) {
                           // The name becomes part of the test's name, so GoogleTest wants it
                           // unique and made of letters, digits and underscores only.
                           return info.param.name;
                         });

class RecordFieldsTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::RegisterAllTypes(); }
};

TEST_F(RecordFieldsTest, ConfigStateFieldsComeFromTheirOffsets) {
  std::unique_ptr<TConfigState> state = ReadBackAs<TConfigState>(SampleStateImage().bytes());
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->ActiveDescription(), "Work");
  EXPECT_EQ(state->CopiedDescription(), "Games");
  EXPECT_EQ(state->AutoexecCopy(), "WORK.A");
  EXPECT_EQ(state->ConfigCopy(), "WORK.C");
  // The reserved fields are loaded and kept like the others, so that a file read and saved again
  // does not lose what they hold.
  EXPECT_EQ(state->ReservedWord(), 0x1234);
  EXPECT_EQ(state->ReservedText(), "kept");
  EXPECT_EQ(state->ReservedLong1(), 0x01020304u);
  EXPECT_EQ(state->ReservedLong2(), 0xA0B0C0D0u);
  EXPECT_EQ(state->ClockFormat(), 1);
  EXPECT_EQ(state->ClockSeconds(), 0);
  EXPECT_EQ(state->ClockUpdateText(), "15");
  EXPECT_EQ(state->DateFormat(), 2);
  EXPECT_EQ(state->DateShowDayOfWeek(), 1);
}

TEST_F(RecordFieldsTest, SetupRecordFieldsComeFromTheirOffsets) {
  std::unique_ptr<TSetupRecord> setup = ReadBackAs<TSetupRecord>(SampleSetupImage().bytes());
  ASSERT_NE(setup, nullptr);
  EXPECT_EQ(setup->BootDrive1(), "C:\\");
  EXPECT_EQ(setup->BootDrive2(), "D:\\");
  EXPECT_EQ(setup->DefaultDir(), "C:\\QVLMGR");
  EXPECT_EQ(setup->RebootMode(), 1);
  EXPECT_EQ(setup->RootAttribute(), 1);
  EXPECT_EQ(setup->GenericAutoexec(), "C:\\QVLMGR\\GENERIC.A");
  EXPECT_EQ(setup->GenericConfig(), "C:\\QVLMGR\\GENERIC.C");
}

TEST_F(RecordFieldsTest, ListEntriesKeepTheirOrderAndFields) {
  std::unique_ptr<TConfigList> list = ReadBackAs<TConfigList>(SampleListImage(3).bytes());
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->Count(), 3);
  // Limit and step come from the file too, although only three places are in use.
  EXPECT_EQ(list->Limit(), 10);
  EXPECT_EQ(list->Delta(), 10);
  for (int i = 0; i < 3; ++i) {
    const TConfigEntry* entry = list->EntryAt(i);
    ASSERT_NE(entry, nullptr);
    const std::string n = std::to_string(i);
    EXPECT_EQ(entry->Description(), "Config " + n);
    EXPECT_EQ(entry->FileName(), "CONF" + n);
    EXPECT_EQ(entry->Attribute(), i % 2);
    EXPECT_EQ(entry->Destination(), 3);
    EXPECT_EQ(entry->Password(), "PASS" + n);
    EXPECT_EQ(entry->CachePath(), "C:\\CACHE" + n + ".EXE");
    EXPECT_EQ(entry->CacheFlush(), "/F" + n);
  }
}

TEST_F(RecordFieldsTest, TextFieldsAreNamedInFieldOrder) {
  // Each text carries its own position, so an accessor that returns "Field 12" is proven to read
  // the thirteenth field. Checks at the first and last field and between them catch a shift in the
  // order.
  std::unique_ptr<TSysInfoRecord> info =
      ReadBackAs<TSysInfoRecord>(TextFieldsImage(10010, 17).bytes());
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->MachineType(), FieldText(0));
  EXPECT_EQ(info->SerialPorts(), FieldText(12));
  EXPECT_EQ(info->ParallelPorts(), FieldText(13));
  EXPECT_EQ(info->OperatingSystem(), FieldText(16));
  std::unique_ptr<TCmosRecord> cmos = ReadBackAs<TCmosRecord>(TextFieldsImage(10009, 17).bytes());
  ASSERT_NE(cmos, nullptr);
  EXPECT_EQ(cmos->VideoType(), FieldText(0));
  EXPECT_EQ(cmos->FloppyASize(), FieldText(4));
  EXPECT_EQ(cmos->TotalMemory(), FieldText(16));
}

TEST_F(RecordFieldsTest, BytesAfterTheLengthAreIgnoredOnReadAndWrittenAsZeros) {
  // Soils the bytes that no text uses. "Work" starts at offset 2 with its length, so 2 + 1 + 4 = 7
  // is the first unused byte and 2 + 45 = 47 is the last byte of that field.
  ByteImage dirty = SampleStateImage();
  dirty.Byte(2 + 1 + 4, 'x').Byte(2 + 45, 'y').Byte(256 + 1 + 4, 'z');  // after "Work", "kept"
  std::unique_ptr<TConfigState> state = ReadBackAs<TConfigState>(dirty.bytes());
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->ActiveDescription(), "Work");
  EXPECT_EQ(state->ReservedText(), "kept");
  // The record keeps only the text, so the soiled bytes are gone and the clean image comes out.
  EXPECT_EQ(Stored(*state), SampleStateImage().bytes());
}

TEST_F(RecordFieldsTest, LengthByteAboveCapacityReadsAsCapacity) {
  ByteImage image = SampleStateImage();
  // The length says 200 but the field has room for 2, so both characters are taken and the reader
  // still moves on by the field's width. Following the length byte would run into the date fields.
  image.Byte(314, 200).Byte(315, '4').Byte(316, '2');  // ClockUpdateText holds 2
  image.Byte(2, 255);                                  // ActiveDescription holds 45
  std::unique_ptr<TConfigState> state = ReadBackAs<TConfigState>(image.bytes());
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->ClockUpdateText(), "42");
  // The text now includes the zero bytes behind "Work", since the length byte claims the whole
  // field.
  EXPECT_EQ(state->ActiveDescription().size(), 45u);
  EXPECT_EQ(state->CopiedDescription(), "Games");  // the next field is where it belongs
}

TEST_F(RecordFieldsTest, ConstructorsAndSettersCutTextsToCapacity) {
  // 300 characters exceed even the 255 that a length byte can express, so each capacity below has
  // to come from its own field.
  const std::string longText(300, 'A');
  TConfigEntry entry(longText, longText, 0, 1, longText, longText, longText);
  EXPECT_EQ(entry.Description().size(), 45u);
  EXPECT_EQ(entry.FileName().size(), 8u);
  EXPECT_EQ(entry.Password().size(), 20u);
  EXPECT_EQ(entry.CachePath().size(), 79u);
  EXPECT_EQ(entry.CacheFlush().size(), 30u);
  TSetupRecord setup = DefaultSetupRecord();
  setup.SetBootDrive2(longText);
  EXPECT_EQ(setup.BootDrive2().size(), 10u);
  TConfigState state = DefaultConfigState();
  state.SetClockUpdateText("123");
  EXPECT_EQ(state.ClockUpdateText(), "12");
  TTextRecord4 text(longText, "", "", "");
  EXPECT_EQ(text.Text1().size(), 255u);
  // A value cut by the constructor is stored whole in its field and nothing spills over.
  EXPECT_EQ(Stored(entry).size(), 193u);
}

TEST_F(RecordFieldsTest, DefaultRecords) {
  const TConfigState state = DefaultConfigState();
  EXPECT_EQ(state.ActiveDescription(), "Standard Configuration");
  EXPECT_EQ(state.CopiedDescription(), "Standard Configuration");
  EXPECT_EQ(state.AutoexecCopy(), "C:\\QVLMGR\\DEFAULT.A");
  EXPECT_EQ(state.ConfigCopy(), "C:\\QVLMGR\\DEFAULT.C");
  EXPECT_EQ(state.ClockFormat(), 1);
  EXPECT_EQ(state.ClockSeconds(), 1);
  EXPECT_EQ(state.ClockUpdateText(), "1");
  EXPECT_EQ(state.DateFormat(), 0);
  EXPECT_EQ(state.DateShowDayOfWeek(), 0);
  // The reserved and date fields are not set here, so the comparison also requires that their
  // defaults are zero.
  ByteImage stateImage(321);
  stateImage.Word(0, 10011)
      .Text(2, "Standard Configuration")
      .Text(48, "Standard Configuration")
      .Text(94, "C:\\QVLMGR\\DEFAULT.A")
      .Text(174, "C:\\QVLMGR\\DEFAULT.C")
      .Word(310, 1)
      .Word(312, 1)
      .Text(314, "1");
  EXPECT_EQ(Stored(state), stateImage.bytes());

  const TSetupRecord setup = DefaultSetupRecord();
  EXPECT_EQ(setup.BootDrive1(), "C:\\");
  EXPECT_EQ(setup.BootDrive2(), "");
  EXPECT_EQ(setup.DefaultDir(), "C:\\QVLMGR");
  EXPECT_EQ(setup.RebootMode(), 0);
  EXPECT_EQ(setup.RootAttribute(), 0);
  EXPECT_EQ(setup.GenericAutoexec(), "C:\\QVLMGR\\GENERIC.A00");
  EXPECT_EQ(setup.GenericConfig(), "C:\\QVLMGR\\GENERIC.C00");
  // The installer's defaults differ from the ordinary ones in the generic files: GENERIC.A and
  // GENERIC.C, without the 00.
  const TSetupRecord installer = InstallerDefaultSetupRecord();
  EXPECT_EQ(installer.BootDrive1(), "C:\\");
  EXPECT_EQ(installer.DefaultDir(), "C:\\QVLMGR");
  EXPECT_EQ(installer.GenericAutoexec(), "C:\\QVLMGR\\GENERIC.A");
  EXPECT_EQ(installer.GenericConfig(), "C:\\QVLMGR\\GENERIC.C");
}

TEST_F(RecordFieldsTest, RegistrationIsRepeatableAndKeepsTheNumbers) {
  // SetUp has already registered the types, so these are repeated calls and must still report
  // success.
  EXPECT_TRUE(RegisterRecordTypes());
  EXPECT_TRUE(RegisterConfigList());
  const tv::TStreamRegistry& registry = tv::TStreamRegistry::Global();
  // The numbers are the first word of stored records. Changing one would leave existing files with
  // a number that no longer leads to their type.
  const struct {
    uint16_t number;
    const char* name;
  } expected[] = {{10011, "TConfigState"}, {10002, "TSetupRecord"}, {10005, "TConfigEntry"},
                  {10006, "TConfigList"},  {10009, "TCmosRecord"},  {10010, "TSysInfoRecord"},
                  {10012, "TTextRecord4"}};
  for (const auto& type : expected) {
    const tv::StreamType* found = registry.FindByNumber(type.number);
    ASSERT_NE(found, nullptr) << type.number;
    EXPECT_EQ(found->name, type.name);
    // Without a loader the type could be stored but not read back.
    EXPECT_NE(found->load, nullptr);
  }
}

}  // namespace
}  // namespace qvl
