// The object stream: byte order, string fields, the error rule, Get and Put framing, the type
// registry, and the unbuffered and buffered file streams.
#include "tv/objects/stream.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/tests/test_support.h"
#include "platform/fake_file_system.h"
#include "tv/objects/buf_stream.h"
#include "tv/objects/collection.h"
#include "tv/objects/dos_stream.h"
#include "tv/objects/stream_registry.h"

namespace tv {
namespace {

using qvl::testing::ByteImage;

// A streamable type known only to the tests' own registry.
class TPair : public TStreamable {
 public:
  TPair(uint16_t first, uint32_t second) : first_(first), second_(second) {}
  // Members are initialised in the order of their declaration, so the word is read before the
  // long, as Store writes them. Swapping the two declarations would also swap the reads.
  explicit TPair(TStream& stream) : first_(stream.ReadWord()), second_(stream.ReadLong()) {}
  // The loader given to the registry. It reads only the fields, because Get has already consumed
  // the type number by then.
  static std::unique_ptr<TStreamable> Load(TStream& stream) {
    return std::make_unique<TPair>(stream);
  }
  void Store(TStream& stream) const override {
    stream.WriteWord(first_);
    stream.WriteLong(second_);
  }
  uint16_t first_;
  uint32_t second_;
};

// The fixture does not register this type, so it serves as the object that a stream cannot name.
class TOther : public TStreamable {
 public:
  void Store(TStream&) const override {}
};

// Uses a registry of its own instead of the global one, so the test numbers cannot clash with real
// types. Each stream that reads or writes objects must therefore be given it through UseRegistry.
class StreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(registry_.Register(500, "TPair", typeid(TPair), &TPair::Load));
    // A type known by number and name only, with no C++ type and no loader. Its number is found,
    // but no object can be made from it.
    ASSERT_TRUE(registry_.Register(501, "TDialogLike", std::nullopt, nullptr));
  }

  // Runs the given writes on a new file and returns the bytes that reached it.
  std::string Write(const std::function<void(TStream&)>& write) {
    {
      // The inner block ends the stream's life before the file is read, so whatever the stream
      // does on closing is included.
      TDosStream stream(files_, "DATA.BIN", stCreate);
      stream.UseRegistry(registry_);
      write(stream);
    }
    // The marker keeps a missing file apart from an empty one in a failure message.
    return files_.Contents("DATA.BIN").value_or("<none>");
  }

  // Replaces DATA.BIN with the given bytes and opens it for reading, so a test can go straight
  // from Write to Reader.
  std::unique_ptr<TDosStream> Reader(std::string_view bytes) {
    files_.PutFile("DATA.BIN", bytes);
    auto stream = std::make_unique<TDosStream>(files_, "DATA.BIN", stOpenRead);
    stream->UseRegistry(registry_);
    return stream;
  }

  platform::FakeFileSystem files_;
  TStreamRegistry registry_;
};

TEST_F(StreamTest, NumbersAreLittleEndian) {
  const std::string bytes = Write([](TStream& s) {
    s.WriteByte(0x7F);
    s.WriteWord(0x1234);
    s.WriteLong(0x89ABCDEF);
  });
  EXPECT_EQ(bytes, std::string("\x7F\x34\x12\xEF\xCD\xAB\x89", 7));
  std::unique_ptr<TDosStream> in = Reader(bytes);
  EXPECT_EQ(in->ReadByte(), 0x7F);
  EXPECT_EQ(in->ReadWord(), 0x1234);
  EXPECT_EQ(in->ReadLong(), 0x89ABCDEFu);
  EXPECT_EQ(in->Status(), stOk);
}

TEST_F(StreamTest, StringFieldsHaveFullWidthWithZerosAfterTheText) {
  const std::string bytes = Write([](TStream& s) {
    // Each field is a length byte and the full width, whatever the text: 6 + 4 + 3 = 13 bytes in
    // all. "TOOLONG" is cut to the three characters that fit, and its length byte says 3.
    s.WriteString("AB", 5);
    s.WriteString("TOOLONG", 3);
    s.WriteString("", 2);
  });
  // The literal is split after the escapes because a hex escape takes in all hex digits that
  // follow: \x02AB would be read as one number. The explicit length keeps the zero bytes.
  EXPECT_EQ(bytes, std::string("\x02"
                               "AB\0\0\0"
                               "\x03"
                               "TOO"
                               "\x00\0\0",
                               13));
  std::unique_ptr<TDosStream> in = Reader(bytes);
  // The width is not in the file, so the reader has to pass the same one as the writer or the next
  // field starts in the wrong place.
  EXPECT_EQ(in->ReadString(5), "AB");
  EXPECT_EQ(in->ReadString(3), "TOO");
  EXPECT_EQ(in->ReadString(2), "");
  EXPECT_EQ(in->Status(), stOk);
}

TEST_F(StreamTest, ReadPastTheEndZeroFillsAndStaysInError) {
  std::unique_ptr<TDosStream> in = Reader("\x01\x02\x03");
  EXPECT_EQ(in->ReadWord(), 0x0201);
  // Filled with nines so that zeros afterwards can only come from the failed read.
  std::array<uint8_t, 4> buffer{9, 9, 9, 9};
  in->Read(buffer);  // only one byte left: the whole buffer reads as zeros
  EXPECT_EQ(buffer, (std::array<uint8_t, 4>{0, 0, 0, 0}));
  EXPECT_EQ(in->Status(), stReadError);
  EXPECT_EQ(in->ErrorInfo(), 0);
  in->Seek(0);  // no way back without Reset
  // The bytes at the start are there, but a stream in error gives zeros until Reset clears it. The
  // seek has to be repeated after that.
  EXPECT_EQ(in->ReadWord(), 0);
  in->Reset();
  in->Seek(0);
  EXPECT_EQ(in->ReadWord(), 0x0201);
}

TEST_F(StreamTest, AStringCrossingTheEndReadsEmpty) {
  // The length byte promises three characters and only two follow. The partial text is dropped, so
  // a caller does not get "AB" as if it were whole.
  std::unique_ptr<TDosStream> in = Reader(
      "\x03"
      "AB");
  EXPECT_EQ(in->ReadString(3), "");
  EXPECT_EQ(in->Status(), stReadError);
}

TEST_F(StreamTest, NothingIsWrittenOnceInError) {
  const std::string bytes = Write([](TStream& s) {
    s.WriteWord(1);
    // From here on writes do nothing, so the file keeps the first word only.
    s.Error(stWriteError, 39);
    s.WriteWord(2);
    s.Error(stPutError, 7);  // the first error is kept
    EXPECT_EQ(s.Status(), stWriteError);
    EXPECT_EQ(s.ErrorInfo(), 39);
  });
  EXPECT_EQ(bytes, std::string("\x01\x00", 2));
}

TEST_F(StreamTest, PutFramesObjectsWithTheirTypeNumber) {
  const TPair pair(0xBEEF, 7);
  const std::string bytes = Write([&](TStream& s) {
    s.Put(pair);
    s.Put(nullptr);
  });
  // Two bytes of type number, six of fields and two for the null object, which is written as type
  // number 0.
  EXPECT_EQ(bytes, ByteImage(10).Word(0, 500).Word(2, 0xBEEF).Long(4, 7).bytes());

  std::unique_ptr<TDosStream> in = Reader(bytes);
  std::unique_ptr<TStreamable> object = in->Get();
  auto* loaded = dynamic_cast<TPair*>(object.get());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->first_, 0xBEEF);
  EXPECT_EQ(loaded->second_, 7u);
  EXPECT_EQ(in->Get(), nullptr);  // type 0: no object, and no error
  EXPECT_EQ(in->Status(), stOk);
}

TEST_F(StreamTest, PutOfAnUnregisteredTypeFailsAndWritesNothingMore) {
  const TOther other;
  const TPair pair(1, 2);
  const std::string bytes = Write([&](TStream& s) {
    s.WriteWord(0xAAAA);
    s.Put(other);
    // TPair is registered and would be written normally, but the failed Put before it has put the
    // stream in error. Nothing follows the first word, not even the number of TPair.
    s.Put(pair);
    EXPECT_EQ(s.Status(), stPutError);
  });
  EXPECT_EQ(bytes, "\xAA\xAA");
}

TEST_F(StreamTest, GetFailsForUnknownNumbersAndTypesWithoutLoader) {
  struct Case {
    uint16_t number;
    int status;
  };
  // All three give a null object, so only the status separates an intended empty place, number 0,
  // from a number that could not be loaded.
  for (const Case& c : {Case{0, stOk}, Case{777, stGetError}, Case{501, stGetError}}) {
    std::unique_ptr<TDosStream> in = Reader(ByteImage(8).Word(0, c.number).Word(2, 5).bytes());
    EXPECT_EQ(in->Get(), nullptr) << c.number;
    EXPECT_EQ(in->Status(), c.status) << c.number;
    if (c.status == stGetError) {
      // The error info names the number that failed, which tells an unknown type from one without
      // a loader.
      EXPECT_EQ(in->ErrorInfo(), c.number);
      EXPECT_EQ(in->ReadWord(), 0);  // the error state holds for what follows
    }
  }
}

TEST_F(StreamTest, GetOfAOneByteFileGivesNothing) {
  // The type number needs two bytes, so the read fails. The result is null as for number 0, but
  // here the status shows an error.
  std::unique_ptr<TDosStream> in = Reader("\x0B");
  EXPECT_EQ(in->Get(), nullptr);
  EXPECT_EQ(in->Status(), stReadError);
}

TEST_F(StreamTest, DeeplyNestedCollectionsAreRefusedNotFollowed) {
  // The nesting is built from TCollection, so this registry needs its loader as well; otherwise
  // the outermost object would already fail.
  ASSERT_TRUE(registry_.Register(502, "TCollection", typeid(TCollection), &TCollection::Load));
  // 10000 collections, each holding the next: a file crafted to exhaust the stack.
  ByteImage image(8 * 10000);
  for (size_t level = 0; level < 10000; ++level) {
    // Each level is a header of four words: type number, count 1, limit 1 and a step left at 0.
    // Its single item is the header that follows, eight bytes further on.
    image.Word(8 * level, 502).Word(8 * level + 2, 1).Word(8 * level + 4, 1);
  }
  std::unique_ptr<TDosStream> in = Reader(image.bytes());
  std::unique_ptr<TStreamable> outer = in->Get();
  // The outermost collection is still returned although the nesting was refused. A non-null result
  // is thus no proof of a complete read, and callers must look at the status too.
  ASSERT_NE(outer, nullptr);
  EXPECT_EQ(in->Status(), stGetError);
}

TEST(StreamRegistryTest, RefusesClashesAndAcceptsTheSameEntryAgain) {
  TStreamRegistry registry;
  EXPECT_TRUE(registry.Register(10, "TPair", typeid(TPair), &TPair::Load));
  // An identical entry is accepted, so that registration may run more than once.
  EXPECT_TRUE(registry.Register(10, "TPair", typeid(TPair), &TPair::Load));
  EXPECT_FALSE(registry.Register(10, "TOther", typeid(TOther), nullptr));     // number taken
  // The number is free, but a type with two numbers would leave Put without a clear choice.
  EXPECT_FALSE(registry.Register(11, "TPair", typeid(TPair), &TPair::Load));  // type has one
  EXPECT_FALSE(registry.Register(0, "TOther", typeid(TOther), nullptr));      // 0 is no object
  EXPECT_TRUE(registry.Register(12, "TView", std::nullopt, nullptr));
  // Neither entry has a C++ type, so here the differing name is what shows the clash.
  EXPECT_FALSE(registry.Register(12, "TFrame", std::nullopt, nullptr));

  ASSERT_NE(registry.FindByNumber(10), nullptr);
  EXPECT_EQ(registry.FindByNumber(10)->name, "TPair");
  // The search goes by the object's own type, so a temporary that was never stored finds the
  // entry.
  EXPECT_EQ(registry.FindByObject(TPair(1, 2)), registry.FindByNumber(10));
  EXPECT_EQ(registry.FindByObject(TOther()), nullptr);
  // A refused registration leaves nothing behind under its number.
  EXPECT_EQ(registry.FindByNumber(11), nullptr);
}

TEST(FrameworkTypesTest, RegisteredOnceBelowTenThousandAndNeverLoadable) {
  ASSERT_TRUE(RegisterFrameworkTypes());
  EXPECT_TRUE(RegisterFrameworkTypes());
  const TStreamRegistry& registry = TStreamRegistry::Global();
  for (const char* name : {"TView", "TWindow", "TDialog", "TButton", "TMenuBar", "TStatusLine",
                           "TApplication", "TFileDialog"}) {
    bool found = false;
    // There is no lookup by name in use here, so the numbers below 10000 are tried in turn until
    // the name turns up.
    for (uint16_t number = 1; number < 10000 && !found; ++number) {
      const StreamType* type = registry.FindByNumber(number);
      if (type != nullptr && type->name == name) {
        found = true;
        EXPECT_EQ(type->load, nullptr) << name;
      }
    }
    EXPECT_TRUE(found) << name;
  }
  // Unlike the views above, the collection has a loader, because it can be stored and read back as
  // data.
  const StreamType* collection = registry.FindByType(typeid(TCollection));
  ASSERT_NE(collection, nullptr);
  EXPECT_LT(collection->number, 10000);
  EXPECT_NE(collection->load, nullptr);
}

TEST_F(StreamTest, OpeningAMissingFileIsAnInitError) {
  TDosStream stream(files_, "MISSING.DAT", stOpenRead);
  EXPECT_EQ(stream.Status(), stInitError);
  EXPECT_EQ(stream.ErrorInfo(), static_cast<int>(platform::DosError::FileNotFound));
  // A stream that failed to open can still be asked for an object and gives null, so the caller
  // may check once at the end.
  EXPECT_EQ(stream.Get(), nullptr);
  TDosStream badMode(files_, "DATA.BIN", 0x1234);
  EXPECT_EQ(badMode.Status(), stInitError);
}

TEST_F(StreamTest, OpenWriteKeepsBytesBeyondTheNewEnd) {
  files_.PutFile("DATA.BIN", "ABCDEF");
  {
    TDosStream stream(files_, "DATA.BIN", stOpenWrite);
    // The low byte 0x31 goes first, so the word arrives as "12". Opening for writing does not
    // shorten the file, which is why CDEF survives; stCreate starts a new one.
    stream.WriteWord(0x3231);
  }
  EXPECT_EQ(files_.Contents("DATA.BIN"), "12CDEF");
}

TEST_F(StreamTest, AShortWriteIsADiskFullWriteError) {
  // Room for three bytes while the long needs four, so the write can only be done in part.
  files_.SetDiskSpaceLimit(3);
  TDosStream stream(files_, "DATA.BIN", stCreate);
  stream.WriteLong(0x01020304);
  EXPECT_EQ(stream.Status(), stWriteError);
  EXPECT_EQ(stream.ErrorInfo(), static_cast<int>(platform::DosError::DiskFull));
}

// The buffered stream must give the same bytes as the unbuffered one whatever the buffer
// size, across buffer boundaries, with reads and writes mixed and seeks in between.
class BufStreamTest : public ::testing::TestWithParam<size_t> {
 protected:
  platform::FakeFileSystem files_;
};

TEST_P(BufStreamTest, WritesAndReadsAcrossBufferBoundaries) {
  std::string expected;
  {
    // The block closes the stream before the file's size is checked below, because bytes may wait
    // in the buffer until then.
    TBufStream stream(files_, "BUF.BIN", stCreate, GetParam());
    // An entry is a word and a string field of 1 + 6 bytes, nine in all, so 300 entries make 2700
    // bytes.
    for (int i = 0; i < 300; ++i) {
      stream.WriteWord(static_cast<uint16_t>(i * 7));
      stream.WriteString("x" + std::to_string(i), 6);
    }
    EXPECT_EQ(stream.GetPos(), 300u * 9);
    // The size has to include bytes that are still in the buffer and not yet in the file.
    EXPECT_EQ(stream.GetSize(), 300u * 9);
    EXPECT_EQ(stream.Status(), stOk);
  }
  EXPECT_EQ(files_.Contents("BUF.BIN")->size(), 300u * 9);

  TBufStream stream(files_, "BUF.BIN", stOpen, GetParam());
  for (int i = 0; i < 300; ++i) {
    ASSERT_EQ(stream.ReadWord(), i * 7) << i;
    ASSERT_EQ(stream.ReadString(6), "x" + std::to_string(i)) << i;
  }
  // Entry 10 starts at 9 * 10 = 90. The seek goes backwards after reading to the end, so bytes
  // held from there must not be used for this place.
  stream.Seek(9 * 10);
  stream.WriteWord(0xFFFF);                // overwrite entry 10's number
  EXPECT_EQ(stream.ReadString(6), "x10");  // and read on past it
  stream.Seek(9 * 10);
  // The word written before the second seek must be seen, whether it is still buffered or already
  // in the file.
  EXPECT_EQ(stream.ReadWord(), 0xFFFF);
  EXPECT_EQ(stream.Status(), stOk);
  // In little-endian order the four bytes are 03, 78, 31 and 30: the length, then 'x', '1' and
  // '0'.
  EXPECT_EQ(stream.ReadLong(), 0x30317803u);  // length 3 and "x10" of entry 10
}

// Sizes 1 and 5 are smaller than an entry, 512 is no multiple of nine and so splits entries, and
// 4096 holds the whole 2700 bytes at once.
INSTANTIATE_TEST_SUITE_P(BufferSizes, BufStreamTest, ::testing::Values(1, 5, 512, 4096));

}  // namespace
}  // namespace tv
