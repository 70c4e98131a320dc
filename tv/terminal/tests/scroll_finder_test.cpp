#include "tv/terminal/scroll_finder.h"

#include <gtest/gtest.h>

#include <optional>

namespace tv {
namespace {

// A screen of distinct lines of text between a frame's sides.
ScreenImage Text(int firstLine) {
  ScreenImage image;
  image.Resize(40, 20);
  for (int y = 0; y < 20; ++y) {
    image.At(0, y).ch = 0xBA;
    image.At(39, y).ch = 0xBA;
    for (int x = 1; x < 39; ++x) {
      image.At(x, y).ch = static_cast<uint8_t>('a' + (x + (y + firstLine) * 5) % 26);
    }
  }
  return image;
}

// Rows [from, to) of `next` replaced by those of `source` moved by `shift`.
ScreenImage Moved(const ScreenImage& source, int from, int to, int shift) {
  ScreenImage next = source;
  for (int y = from; y < to; ++y) {
    for (int x = 0; x < 40; ++x) {
      const int row = y + shift;
      next.At(x, y) = row >= from && row < to ? source.At(x, row) : Cell{'*', 0x1E};
    }
  }
  return next;
}

struct ScrollCase {
  const char* what;
  int from, to, shift;
  std::optional<RowScroll> expected;
};

TEST(ScrollFinderTest, FindsTheRowsThatMoved) {
  const ScreenImage shown = Text(0);
  const std::vector<bool> known(20, true);
  const ScrollCase cases[] = {
      {"up by one", 2, 18, 1, RowScroll{2, 17, 1}},
      {"down by three", 0, 20, -3, RowScroll{0, 19, -3}},
      {"up by a page less a line", 0, 20, 15, RowScroll{0, 19, 15}},
      {"nothing moved", 0, 20, 0, std::nullopt},
  };
  for (const ScrollCase& c : cases) {
    EXPECT_EQ(ScrollFinder().Find(shown, known, Moved(shown, c.from, c.to, c.shift), 20, 40, 20),
              c.expected)
        << c.what;
  }
}

// Three rows moved up save 3 x 38 cells (their sides stay); the row they leave is new either
// way. A scroll that costs one cell less than that is taken, one that costs as much is not,
// however few cells changed on the whole screen.
TEST(ScrollFinderTest, ScrollsExactlyWhenTheSavingBeatsThePrice) {
  const ScreenImage shown = Text(0);
  const std::vector<bool> known(20, true);
  const ScreenImage next = Moved(shown, 0, 4, 1);
  const struct {
    int price;
    std::optional<RowScroll> expected;
  } cases[] = {{113, RowScroll{0, 3, 1}}, {114, std::nullopt}, {0, RowScroll{0, 3, 1}}};
  for (const auto& c : cases) {
    EXPECT_EQ(ScrollFinder().Find(shown, known, next, 20, 40, c.price), c.expected) << c.price;
  }
}

TEST(ScrollFinderTest, NeverMovesUnknownOrRepeatedRows) {
  const ScreenImage shown = Text(0);
  std::vector<bool> known(20, true);
  for (int y = 3; y < 20; ++y) known[static_cast<size_t>(y)] = false;
  // Only rows 1 and 2 can come from where they were.
  EXPECT_EQ(ScrollFinder().Find(shown, known, Moved(shown, 0, 20, 1), 20, 40, 20),
            (RowScroll{0, 2, 1}));

  ScreenImage blankLines;
  blankLines.Resize(40, 20);
  ScreenImage next = blankLines;
  next.At(5, 0).ch = 'x';
  EXPECT_EQ(ScrollFinder().Find(blankLines, std::vector<bool>(20, true), next, 20, 40, 20),
            std::nullopt);
}

TEST(ScrollFinderTest, AppliesAScrollAsTheTerminalDoes) {
  ScreenImage image = Text(0);
  const ScreenImage before = image;
  std::vector<bool> known(20, true);
  ApplyScroll(RowScroll{2, 17, 2}, image, known);
  EXPECT_EQ(image.At(5, 2), before.At(5, 4));
  EXPECT_EQ(image.At(5, 15), before.At(5, 17));
  EXPECT_FALSE(known[16]);
  EXPECT_FALSE(known[17]);
  EXPECT_TRUE(known[18]);
  EXPECT_EQ(image.At(5, 18), before.At(5, 18));
  ApplyScroll(RowScroll{0, 9, -1}, image, known);
  EXPECT_FALSE(known[0]);
  EXPECT_EQ(image.At(5, 9), before.At(5, 10));
}

}  // namespace
}  // namespace tv
