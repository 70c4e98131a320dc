// The help file's layout: a small book written byte for byte as a hand-made fixture and read
// back from it; every truncation, trailing bytes and each kind of damage refused; and no
// single damaged byte anywhere makes reading fail other than by refusing the file.
#include "tv/help/help_file_codec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fake_file_system.h"
#include "tv/help/help_file.h"
#include "tv/objects/buf_stream.h"

namespace tv {
namespace {

constexpr std::string_view kFileName = "C:\\QVLHELP.HLP";

// Two topics: "Ab" for contexts 5 and 7, a paragraph with a cross-reference to context 9;
// and an untitled one for context 9, two fixed lines after a blank line.
HelpBook SmallBook() {
  HelpBook book;
  book.topics.push_back(
      {"Ab", {HelpBlock{HelpBlockKind::Paragraph, 0, 0, "Go on", {HelpCrossRef{3, 2, 9}}}}});
  book.topics.push_back({"", {HelpBlock{HelpBlockKind::Fixed, 1, 0, "x\ny", {}}}});
  book.contexts = {{5, 0}, {7, 0}, {9, 1}};
  return book;
}

// The same book as the bytes of the file, laid out by hand.
const std::string& SmallBookBytes() {
  static const std::string bytes = std::string(
      // header: magic, version 1, 2 topics, 3 contexts, 82 bytes
      "QVLHELP\x1A"
      "\x01\x00\x02\x00\x03\x00\x52\x00\x00\x00"
      // contexts 5 and 7 -> topic 0, 9 -> topic 1
      "\x05\x00\x00\x00\x07\x00\x00\x00\x09\x00\x01\x00"
      // topic 0 at 46, 23 bytes; topic 1 at 69, 13 bytes
      "\x2E\x00\x00\x00\x17\x00\x00\x00"
      "\x45\x00\x00\x00\x0D\x00\x00\x00"
      // topic 0: title "Ab", one block
      "\x02"
      "Ab"
      "\x01\x00"
      // paragraph, no gap, no indent, "Go on", one reference
      "\x01\x00\x00\x05\x00"
      "Go on"
      "\x01\x00\x03\x00\x02\x00\x09\x00"
      // topic 1: no title, one block: fixed, one blank line
      "\x00\x01\x00"
      "\x02\x01\x00\x03\x00"
      "x\ny"
      "\x00\x00",
      82);
  return bytes;
}

class HelpFileCodecTest : public ::testing::Test {
 protected:
  std::optional<HelpBook> Read(const std::string& bytes) {
    files.PutFile(kFileName, bytes);
    TBufStream stream(files, kFileName, stOpenRead, 512);
    return ReadHelpBook(stream);
  }
  // The fixture with `replacement` in place of the bytes at `offset`.
  static std::string Damaged(size_t offset, std::string_view replacement) {
    std::string bytes = SmallBookBytes();
    bytes.replace(offset, replacement.size(), replacement);
    return bytes;
  }

  platform::FakeFileSystem files;
};

TEST_F(HelpFileCodecTest, WritesTheBookByteForByte) {
  {
    TBufStream stream(files, kFileName, stCreate, 512);
    ASSERT_TRUE(WriteHelpBook(stream, SmallBook()));
  }
  EXPECT_EQ(files.Contents(kFileName), SmallBookBytes());
}

TEST_F(HelpFileCodecTest, ReadsTheBookBack) {
  const std::optional<HelpBook> book = Read(SmallBookBytes());
  ASSERT_TRUE(book.has_value());
  EXPECT_EQ(*book, SmallBook());
}

TEST_F(HelpFileCodecTest, RefusesEveryTruncationAndTrailingBytes) {
  for (size_t length = 0; length < SmallBookBytes().size(); ++length) {
    EXPECT_FALSE(Read(SmallBookBytes().substr(0, length)).has_value()) << length;
  }
  EXPECT_FALSE(Read(SmallBookBytes() + '\0').has_value());
}

struct DamageCase {
  const char* name;
  size_t offset;
  std::string replacement;
};

class HelpFileDamageTest : public HelpFileCodecTest,
                           public ::testing::WithParamInterface<DamageCase> {};

TEST_P(HelpFileDamageTest, RefusesTheFile) {
  EXPECT_FALSE(Read(Damaged(GetParam().offset, GetParam().replacement)).has_value());
}

using namespace std::string_literals;

INSTANTIATE_TEST_SUITE_P(
    Damage, HelpFileDamageTest,
    ::testing::Values(
        DamageCase{"Magic", 0, "q"}, DamageCase{"Version", 8, "\x02"},
        DamageCase{"SizeInHeader", 14, "\x53"}, DamageCase{"ContextsOutOfOrder", 18, "\x08"},
        DamageCase{"ContextRepeated", 22, "\x05"}, DamageCase{"NoSuchTopic", 28, "\x02"},
        DamageCase{"TopicUnreached", 28, "\x00"s}, DamageCase{"TopicOffsetOff", 30, "\x2F"},
        DamageCase{"TopicLengthOff", 34, "\x16"}, DamageCase{"TitleTooLong", 46, "\x19"},
        DamageCase{"TooManyBlocks", 49, "\x05"}, DamageCase{"UnknownKind", 51, "\x03"},
        DamageCase{"TextLongerThanTopic", 54, "\xFF\xFF"},
        DamageCase{"ControlCharInParagraph", 56, "\x07"},
        DamageCase{"LineFeedInParagraph", 56, "\n"}, DamageCase{"TooManyRefs", 61, "\xFF\x7F"},
        DamageCase{"RefPastTheText", 63, "\x04"}, DamageCase{"EmptyRef", 65, "\x00"s},
        DamageCase{"RefToContextWithoutTopic", 67, "\x08"},
        DamageCase{"IndentOnFixedLines", 74, "\x01"},
        DamageCase{"ControlCharInFixedLines", 78, "\x09"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HelpFileCodecTest, AnyOneDamagedByteIsReadSafely) {
  for (size_t offset = 0; offset < SmallBookBytes().size(); ++offset) {
    for (const char value : {'\x00', '\x01', '\x7F', '\xFF'}) {
      const std::optional<HelpBook> book = Read(Damaged(offset, std::string(1, value)));
      if (book) {
        EXPECT_TRUE(IsValidHelpBook(*book)) << offset << " " << int{value};
      }
    }
  }
}

// Texts of every length up to a few chunks, with one control character at every place.
TEST(HelpBookRulesTest, EveryControlCharacterIsFoundWhereverItStands) {
  for (size_t length = 1; length <= 40; ++length) {
    for (size_t at = 0; at < length; ++at) {
      for (const HelpBlockKind kind : {HelpBlockKind::Paragraph, HelpBlockKind::Fixed}) {
        for (const char control : {'\x01', '\n', '\x1F'}) {
          std::string text(length, 'a');
          text[at] = control;
          HelpBook book;
          book.topics = {{"T", {HelpBlock{kind, 0, 0, text, {}}}}};
          book.contexts = {{1, 0}};
          const bool allowed = kind == HelpBlockKind::Fixed && control == '\n';
          EXPECT_EQ(IsValidHelpBook(book), allowed) << length << " " << at << " " << int{control};
        }
      }
    }
  }
}

TEST_F(HelpFileCodecTest, RefusesToWriteABookItCouldNotReadBack) {
  HelpBook book = SmallBook();
  book.topics[0].blocks[0].refs[0].target = 8;
  TBufStream stream(files, kFileName, stCreate, 512);
  EXPECT_FALSE(WriteHelpBook(stream, book));
  stream.Flush();
  EXPECT_EQ(files.Contents(kFileName), "");
}

// The help file answers a context without a topic with the viewer's own message.
TEST_F(HelpFileCodecTest, AContextWithoutATopicHasTheNoHelpTopic) {
  files.PutFile(kFileName, SmallBookBytes());
  TBufStream stream(files, kFileName, stOpenRead, 512);
  const THelpFile helpFile(stream);
  ASSERT_TRUE(helpFile.Ok());
  EXPECT_EQ(helpFile.GetTopic(7).title, "Ab");
  EXPECT_FALSE(helpFile.HasTopic(6));
  const HelpTopic& none = helpFile.GetTopic(6);
  ASSERT_EQ(none.blocks.size(), 1u);
  EXPECT_EQ(none.blocks[0].text, "No help available in this context.");
}

TEST_F(HelpFileCodecTest, AStreamInErrorGivesAHelpFileThatIsNotOk) {
  TBufStream stream(files, "C:\\MISSING.HLP", stOpenRead, 512);
  EXPECT_FALSE(THelpFile(stream).Ok());
}

}  // namespace
}  // namespace tv
