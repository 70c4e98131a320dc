/*
 * Checks how text, fills and single-cell writes land in a TDrawBuffer, reading characters and
 * attributes back cell by cell.
 */
#include "tv/terminal/draw_buffer.h"

#include <gtest/gtest.h>

#include <string>

namespace tv {
namespace {

std::string Chars(const TDrawBuffer& buffer, size_t from, size_t count) {
  std::string text;
  for (size_t i = from; i < from + count; ++i) text.push_back(static_cast<char>(buffer[i].ch));
  return text;
}

TEST(DrawBufferTest, MoveCStrDrawsHotLettersInTheHighAttributeAndDropsTheTildes) {
  TDrawBuffer buffer;
  // The low byte 0x70 is the normal attribute and the high byte 0x3F the one between tildes; the
  // count of 4 covers cells 2 to 5.
  const size_t written = buffer.MoveCStr(2, "E~x~it", 0x3F70);
  EXPECT_EQ(written, 4u);
  EXPECT_EQ(Chars(buffer, 2, 4), "Exit");
  EXPECT_EQ(buffer[2].attr, 0x70);
  EXPECT_EQ(buffer[3].attr, 0x3F);
  EXPECT_EQ(buffer[4].attr, 0x70);
  EXPECT_EQ(buffer[5].attr, 0x70);
  EXPECT_EQ(buffer[6].ch, ' ');  // untouched
}

TEST(DrawBufferTest, CStrLenCountsWithoutTildes) {
  struct Case {
    const char* text;
    size_t length;
  };
  for (const Case& c : {Case{"", 0}, Case{"Cancel", 6}, Case{"~O~k", 2}, Case{"~F10~ Menu", 8}}) {
    EXPECT_EQ(CStrLen(c.text), c.length) << c.text;
  }
}

TEST(DrawBufferTest, ZeroCharacterOrAttributeKeepsWhatIsThere) {
  TDrawBuffer buffer;
  buffer.MoveChar(0, 'x', 0x1E, 4);
  // Cells 1 and 2 take 0x70 and keep their 'x'; cell 3 then takes 'y' and keeps 0x1E.
  buffer.MoveChar(1, 0, 0x70, 2);  // attributes only
  buffer.MoveStr(3, "y", 0);       // character only
  EXPECT_EQ(Chars(buffer, 0, 4), "xxxy");
  EXPECT_EQ(buffer[0].attr, 0x1E);
  EXPECT_EQ(buffer[1].attr, 0x70);
  EXPECT_EQ(buffer[2].attr, 0x70);
  EXPECT_EQ(buffer[3].attr, 0x1E);
}

TEST(DrawBufferTest, MoveBufPadsWithBlanksAndPutCharPutAttributeChangeOneCell) {
  TDrawBuffer buffer;
  buffer.MoveChar(0, '#', 0x07, 6);
  // Two letters fill four cells: 'a', 'b' and two blanks in cells 1 to 4, so cell 5 keeps its '#'.
  buffer.MoveBuf(1, "ab", 0x4F, 4);
  buffer.PutChar(0, '[');
  buffer.PutAttribute(5, 0x21);
  EXPECT_EQ(Chars(buffer, 0, 6), "[ab  #");
  EXPECT_EQ(buffer[4].attr, 0x4F);
  EXPECT_EQ(buffer[5].attr, 0x21);
}

TEST(DrawBufferTest, WritingPastTheDefaultWidthGrowsTheBuffer) {
  TDrawBuffer buffer;
  buffer.MoveStr(TDrawBuffer::kDefaultWidth - 1, "end", 0x07);
  // The first letter takes the last default cell and two go beyond it: width - 1 + 3 is width + 2.
  EXPECT_EQ(buffer.Size(), TDrawBuffer::kDefaultWidth + 2);
  EXPECT_EQ(Chars(buffer, TDrawBuffer::kDefaultWidth - 1, 3), "end");
}

}  // namespace
}  // namespace tv
