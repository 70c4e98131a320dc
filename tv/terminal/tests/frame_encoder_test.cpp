#include "tv/terminal/frame_encoder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <random>
#include <string>

#include "tv/terminal/codepage437.h"
#include "tv/terminal/tests/vt_screen.h"

namespace tv {
namespace {

using testing::VtCell;
using testing::VtRules;
using testing::VtScreen;

enum class Colours { Sixteen, Eight, None };

struct TerminalType {
  const char* name;
  Colours colours;
};

void PrintTo(const TerminalType& type, std::ostream* out) {
  *out << type.name;
}

// What a PC attribute must look like: ANSI colour indexes, -1 for the terminal's default.
struct Look {
  bool bold = false;
  bool reverse = false;
  bool underline = false;
  int foreground = -1;
  int background = -1;
};

// The PC's colours (black, blue, green, cyan, red, magenta, brown, light grey) by ANSI index.
constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

Look Expected(uint8_t attr, Colours colours) {
  const int foreground = attr & 0x0F;
  const int background = attr >> 4;
  switch (colours) {
    case Colours::Sixteen:
      return {false, false, false, kAnsi[foreground & 7] + (foreground & 8),
              kAnsi[background & 7] + (background & 8)};
    case Colours::Eight:
      return {(foreground & 8) != 0, false, false, kAnsi[foreground & 7], kAnsi[background & 7]};
    case Colours::None:
      break;
  }
  // The monochrome adapter: a lit background is inverse, a bright foreground intense, blue on
  // black underlined.
  return {(foreground & 8) != 0, (background & 7) != 0, background == 0 && (foreground & 7) == 1,
          -1, -1};
}

ScreenImage Filled(int width, int height, Cell cell) {
  ScreenImage image;
  image.width = width;
  image.height = height;
  image.cells.assign(static_cast<size_t>(width * height), cell);
  return image;
}

// A desktop as the program draws one: a shaded background, a framed window with text and
// blank space, a status line.
ScreenImage Desktop(int width, int height) {
  ScreenImage image = Filled(width, height, Cell{0xB0, 0x17});
  for (int x = 0; x < width; ++x) image.At(x, height - 1) = Cell{' ', 0x70};
  for (int y = 2; y < height - 3; ++y) {
    for (int x = 3; x < width - 3; ++x) {
      const bool edge = y == 2 || y == height - 4 || x == 3 || x == width - 4;
      image.At(x, y) = Cell{static_cast<uint8_t>(edge ? 0xCD : ' '), 0x1F};
    }
  }
  return image;
}

class FrameEncoderTest : public ::testing::TestWithParam<TerminalType> {
 protected:
  void Open(int width = 80, int height = 25) {
    const std::optional<TerminalCapabilities> caps = TerminalCapabilities::OfType(GetParam().name);
    ASSERT_TRUE(caps) << GetParam().name;
    caps_ = *caps;
    encoder_.emplace(caps_, ColourModelOf(caps_));
    encoder_->Reset(width, height);
    VtRules rules{caps_.autoRightMargin, caps_.eatNewlineGlitch, caps_.backColorErase};
    vt_.emplace(width, height, rules);
  }

  // Encodes the image and the cursor placed after it, and feeds the bytes to the terminal.
  std::string Send(const ScreenImage& image, int cursorX = 0, int cursorY = 0) {
    std::string out;
    encoder_->Frame(image, out);
    encoder_->MoveCursor(cursorX, cursorY, out);
    vt_->Feed(out);
    return out;
  }

  // The terminal shows the image where both reach, its own blank elsewhere. A blank's
  // foreground and boldness cannot be seen and are not compared.
  void ExpectShows(const ScreenImage& image, const std::string& step) {
    ASSERT_TRUE(vt_->errors().empty()) << step << ": " << vt_->errors().front();
    int mismatches = 0;
    for (int y = 0; y < vt_->height() && mismatches < 5; ++y) {
      for (int x = 0; x < vt_->width() && mismatches < 5; ++x) {
        const VtCell& shown = vt_->At(x, y);
        const bool inside = x < image.width && y < image.height;
        const Cell cell = inside ? image.At(x, y) : Cell{' ', 0x07};
        const Look look = inside ? Expected(cell.attr, GetParam().colours) : Look{};
        const std::string glyph = ToUtf8(cell.ch);
        const bool blank = glyph == " ";
        const bool same =
            shown.glyph == glyph && shown.reverse == look.reverse &&
            shown.underline == look.underline && shown.background == look.background &&
            (blank || (shown.bold == look.bold && shown.foreground == look.foreground));
        if (!same) {
          ++mismatches;
          ADD_FAILURE() << step << ": cell " << x << "," << y << " shows '" << shown.glyph
                        << "' bold " << shown.bold << " reverse " << shown.reverse << " underline "
                        << shown.underline << " colours " << shown.foreground << "/"
                        << shown.background << ", meant '" << glyph << "' attr 0x" << std::hex
                        << int(cell.attr) << std::dec;
        }
      }
    }
  }

  TerminalCapabilities caps_;
  std::optional<FrameEncoder> encoder_;
  std::optional<VtScreen> vt_;
};

TEST_P(FrameEncoderTest, EveryGlyphInEveryAttributeShowsAsMeant) {
  Open();
  ScreenImage image = Filled(80, 25, Cell{});
  for (int y = 0; y < 25; ++y) {
    for (int x = 0; x < 80; ++x) {
      image.At(x, y) = Cell{static_cast<uint8_t>(x + y * 80), static_cast<uint8_t>(x * 7 + y * 13)};
    }
  }
  Send(image, 10, 5);
  ExpectShows(image, "full frame");
  EXPECT_EQ(vt_->cursorX(), 10);
  EXPECT_EQ(vt_->cursorY(), 5);
}

// A long run of random screen changes of the kinds the program makes: cells, windows drawn
// and moved, lists and texts scrolled within their frames or across the whole width, blanks,
// the last cell; after each the terminal must show exactly the image, the cursor in place.
TEST_P(FrameEncoderTest, EveryChangeShowsAsMeant) {
  Open();
  std::mt19937 random(14);
  const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  ScreenImage image = Desktop(80, 25);
  Send(image);
  ExpectShows(image, "desktop");
  for (int step = 0; step < 120 && !HasFailure(); ++step) {
    const int kind = below(6);
    if (kind == 0) {
      for (int i = below(6); i >= 0; --i) {
        image.At(below(80), below(25)) =
            Cell{static_cast<uint8_t>(below(256)), static_cast<uint8_t>(below(256))};
      }
    } else if (kind == 1) {
      const int left = below(60), top = below(20), right = left + 4 + below(16),
                bottom = top + 2 + below(5);
      const auto attr = static_cast<uint8_t>(below(256));
      for (int y = top; y < std::min(bottom, 25); ++y) {
        for (int x = left; x < std::min(right, 80); ++x) {
          image.At(x, y) = Cell{static_cast<uint8_t>(below(3) == 0 ? ' ' : 'a' + below(26)), attr};
        }
      }
    } else if (kind == 2) {
      // Rows moving up or down between two columns, new text coming in at the edge.
      const bool wide = below(2) == 0;
      const int left = wide ? 0 : 1 + below(10), right = wide ? 80 : 60 + below(19);
      const int top = below(12), bottom = top + 4 + below(25 - top - 4);
      const int shift = (1 + below(3)) * (below(2) == 0 ? 1 : -1);
      ScreenImage moved = image;
      for (int y = top; y < bottom; ++y) {
        const int from = y + shift;
        for (int x = left; x < right; ++x) {
          moved.At(x, y) = from >= top && from < bottom
                               ? image.At(x, from)
                               : Cell{static_cast<uint8_t>('0' + below(10)), 0x1E};
        }
      }
      image = moved;
    } else if (kind == 3) {
      const int y = below(25), from = below(70), to = from + below(80 - from);
      const auto attr = static_cast<uint8_t>(below(256));
      for (int x = from; x <= to; ++x) image.At(x, y) = Cell{' ', attr};
    } else if (kind == 4) {
      image.At(79, 24) =
          Cell{static_cast<uint8_t>('A' + below(26)), static_cast<uint8_t>(below(256))};
    }
    // kind 5: nothing changes but the cursor.
    const int cursorX = below(80);
    const int cursorY = below(25);
    const std::string what = "step " + std::to_string(step) + " kind " + std::to_string(kind);
    Send(image, cursorX, cursorY);
    ExpectShows(image, what);
    EXPECT_EQ(vt_->cursorX(), cursorX) << what;
    EXPECT_EQ(vt_->cursorY(), cursorY) << what;
  }
}

// Byte counts: nothing for nothing, one cursor address at most for a cursor-only move.
TEST_P(FrameEncoderTest, AnUnchangedImageSendsNothingAndACursorMoveOneAddressAtMost) {
  Open();
  const ScreenImage image = Desktop(80, 25);
  Send(image, 5, 5);
  EXPECT_EQ(Send(image, 5, 5), "");
  const int places[][2] = {{6, 5}, {4, 5}, {0, 6}, {79, 24}, {0, 0}, {40, 12}, {41, 13}, {2, 12}};
  for (const auto& place : places) {
    const std::string out = Send(image, place[0], place[1]);
    EXPECT_LE(out.size(), Expand(caps_.cursorAddress, place[1], place[0]).size())
        << place[0] << "," << place[1] << ": " << ::testing::PrintToString(out);
    EXPECT_EQ(vt_->cursorX(), place[0]);
    EXPECT_EQ(vt_->cursorY(), place[1]);
  }
  ExpectShows(image, "after the moves");
}

// A run of cells in one attribute is one stretch of text; a change of attribute inside it
// is one change, with no cursor move.
TEST_P(FrameEncoderTest, AttributesAreSentOnlyWhereTheyChange) {
  Open();
  ScreenImage image = Desktop(80, 25);
  Send(image);
  for (int x = 10; x < 30; ++x)
    image.At(x, 7) = Cell{static_cast<uint8_t>(x < 20 ? 'a' : 'b'), 0x4E};
  for (int x = 20; x < 30; ++x) image.At(x, 7).attr = 0x2F;
  const std::string out = Send(image);
  const size_t first = out.find("aaaaaaaaaa");
  const size_t second = out.find("bbbbbbbbbb");
  ASSERT_NE(first, std::string::npos) << ::testing::PrintToString(out);
  ASSERT_NE(second, std::string::npos) << ::testing::PrintToString(out);
  std::string between = out.substr(first + 10, second - first - 10);
  std::string change;
  RenditionEncoder(caps_, ColourModelOf(caps_))
      .Change(RenditionOf(0x4E, ColourModelOf(caps_)), RenditionOf(0x2F, ColourModelOf(caps_)),
              change);
  EXPECT_EQ(between, change);
  ExpectShows(image, "two runs");
}

// Text scrolled by a line inside a window, and a page of a list moving down, are scrolled on
// the terminal: far fewer bytes than writing the rows again.
TEST_P(FrameEncoderTest, RowsThatMovedAreScrolledNotWritten) {
  Open();
  ScreenImage image = Desktop(80, 25);
  for (int y = 3; y < 21; ++y) {
    for (int x = 4; x < 70; ++x)
      image.At(x, y).ch = static_cast<uint8_t>('A' + (x * 3 + y * 7) % 26);
  }
  Send(image);
  for (const int shift : {1, -3}) {
    ScreenImage moved = image;
    for (int y = 3; y < 21; ++y) {
      const int from = y + shift;
      for (int x = 4; x < 70; ++x) {
        moved.At(x, y).ch = from >= 3 && from < 21 ? image.At(x, from).ch : '#';
      }
    }
    const std::string out = Send(moved);
    // Writing the 18 rows again would take a byte for each of their 66 changed cells at least.
    EXPECT_LT(out.size(), 18u * 66 / 2) << shift << ": " << ::testing::PrintToString(out);
    ExpectShows(moved, "shift " + std::to_string(shift));
    image = moved;
  }
}

// An image smaller than the terminal leaves the terminal's own blank around it; a larger one
// is cut off. After a reset (the screen disturbed) everything is drawn again.
TEST_P(FrameEncoderTest, ImagesOfOtherSizesAndAResetScreen) {
  Open();
  const ScreenImage small = Desktop(50, 20);
  Send(small, 3, 3);
  ExpectShows(small, "smaller");
  const ScreenImage large = Desktop(100, 30);
  Send(large, 3, 3);
  ExpectShows(large, "larger");
  vt_->Feed("\x1b[0m\x1b[H\x1b[2Jsomething else ran");
  encoder_->Reset(80, 25);
  Send(large, 3, 3);
  ExpectShows(large, "after a reset");
}

INSTANTIATE_TEST_SUITE_P(Types, FrameEncoderTest,
                         ::testing::Values(TerminalType{"xterm-256color", Colours::Sixteen},
                                           TerminalType{"xterm", Colours::Eight},
                                           TerminalType{"linux", Colours::Eight},
                                           TerminalType{"vt100", Colours::None},
                                           TerminalType{"screen", Colours::Eight},
                                           TerminalType{"tmux-256color", Colours::Sixteen},
                                           TerminalType{"rxvt-unicode", Colours::Sixteen},
                                           TerminalType{"xterm-mono", Colours::None}),
                         [](const ::testing::TestParamInfo<TerminalType>& info) {
                           std::string name = info.param.name;
                           for (char& ch : name) {
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace tv
