// Menu boxes: their size and place, the frame, separators, key texts, submenu marks, the
// shadow, and nested boxes for submenus.
#include "tv/menus/menu_box.h"

#include <gtest/gtest.h>

#include <string>

#include "tv/testing/menu_test_app.h"

namespace tv {
namespace {

using testing::MenuTest;

struct BoxCase {
  const char* what;
  TMenu menu;
  TRect bounds;
  TRect expected;
};

TEST(MenuBoxRectTest, SizeFromTheLongestItemAndKeptWithinTheBounds) {
  const TMenu keyText{TMenuItem("~O~pen", 100, kbF3, 0, "Shift-F3")};  // 4+6 + 8+2
  const BoxCase cases[] = {
      {"at least ten wide", TMenu{TMenuItem("~A~", 100, kbNoKey)}, TRect(5, 2, 80, 25),
       TRect(5, 2, 15, 5)},
      {"key text adds its length and two", keyText, TRect(5, 2, 80, 25), TRect(5, 2, 25, 5)},
      {"submenu mark adds three",
       TMenu{TSubMenu("~L~onger name", kbNoKey, 0, {TMenuItem("~X~", 100, kbNoKey)})},
       TRect(0, 0, 80, 25), TRect(0, 0, 20, 3)},
      {"separators add rows only",
       TMenu{TMenuItem("~A~", 100, kbNoKey), TMenuLine(), TMenuItem("~B~", 101, kbNoKey)},
       TRect(0, 0, 80, 25), TRect(0, 0, 10, 5)},
      {"moved left at the right edge", keyText, TRect(70, 2, 80, 25), TRect(60, 2, 80, 5)},
      {"moved up at the bottom", keyText, TRect(5, 23, 80, 25), TRect(5, 22, 25, 25)},
      {"exactly fitting stays", keyText, TRect(60, 22, 80, 25), TRect(60, 22, 80, 25)},
  };
  for (const BoxCase& c : cases) {
    EXPECT_EQ(TMenuBox::BoxRect(c.bounds, &c.menu), c.expected) << c.what;
  }
}

using MenuBoxTest = MenuTest;

TEST_F(MenuBoxTest, AltLetterOpensTheBoxUnderItsBarItemWithFrameSeparatorAndKeyTexts) {
  terminal->PushKey(kbAltE);
  terminal->WhenIdle([this] {
    // " Edit " starts at column 16: the box (30 wide) at column 15, its frame at 16.
    const auto row = [this](int y) { return terminal->RawText(y).substr(15, 30); };
    EXPECT_EQ(row(2), " \xDA" + std::string(26, '\xC4') + "\xBF ");
    EXPECT_EQ(row(3), " \xB3 Save" + std::string(18, ' ') + "F2 \xB3 ");
    EXPECT_EQ(row(4), " \xC3" + std::string(26, '\xC4') + "\xB4 ");
    EXPECT_EQ(row(5), " \xB3 Cut" + std::string(12, ' ') + "Shift-Del \xB3 ");
    EXPECT_EQ(row(6), " \xB3 Show clipboard  Shift-F2 \xB3 ");
    EXPECT_EQ(row(7), " \xC0" + std::string(26, '\xC4') + "\xD9 ");
    // The default item is highlighted between the frame lines, its hot letter too.
    EXPECT_EQ(terminal->Attr(16, 3), 0x70);
    for (int x : {17, 19, 41, 42}) EXPECT_EQ(terminal->Attr(x, 3), 0x20) << x;
    EXPECT_EQ(terminal->Attr(18, 3), 0x24);
    EXPECT_EQ(terminal->Attr(20, 5), 0x74);
    // The shadow: two columns at the right from one row down, and the row below.
    for (auto [x, y] : {std::pair{45, 3}, std::pair{46, 7}, std::pair{17, 8}, std::pair{46, 8}}) {
      EXPECT_EQ(terminal->Attr(x, y), ShadowAttr) << x << "," << y;
    }
    EXPECT_NE(terminal->Attr(45, 2), ShadowAttr);
    EXPECT_NE(terminal->Attr(16, 8), ShadowAttr);
  });
  RunScript();
}

TEST_F(MenuBoxTest, ASubmenuItemShowsItsMarkAndOpensANestedBoxBelowIt) {
  terminal->PushKey(kbAltO);
  terminal->WhenIdle([this] {
    // The box is 24 wide at column 0; "Root Config" is its third item, on row 5.
    EXPECT_EQ(terminal->RawText(5).substr(0, 24),
              " \xB3 Root Config" + std::string(6, ' ') + "\x10 \xB3 ");
    terminal->PushKey(kbUp);  // wraps to "Exit"
    terminal->PushKey(kbUp);  // over the separator to "Root Config"
    terminal->PushKey(kbEnter);
  });
  terminal->WhenIdle([this] {
    // The nested box starts two columns in, on the row below its item.
    EXPECT_EQ(terminal->RawText(6).substr(2, 25), " \xDA" + std::string(21, '\xC4') + "\xBF ");
    EXPECT_EQ(terminal->RawText(7).substr(2, 25), " \xB3 Autoexec.Bat  Alt-A \xB3 ");
    EXPECT_EQ(terminal->Attr(5, 7), 0x24);
    EXPECT_EQ(terminal->Attr(5, 5), 0x20);  // its item stays highlighted in the parent box
  });
  RunScript();
}

TEST_F(MenuBoxTest, ABoxAtTheRightEdgeOfANarrowScreenMovesLeft) {
  MakeApp(30, 25);
  terminal->PushKey(kbAltH);
  terminal->WhenIdle([this] {
    // " Help " at column 22; its 19-wide box would reach column 40.
    EXPECT_EQ(terminal->RawText(2).substr(11), " \xDA" + std::string(15, '\xC4') + "\xBF ");
    EXPECT_EQ(terminal->RawText(3).substr(11), " \xB3 About  Alt-F2 \xB3 ");
  });
  RunScript();
}

}  // namespace
}  // namespace tv
