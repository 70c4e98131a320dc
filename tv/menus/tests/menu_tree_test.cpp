// The menu tree: building it, hot letters, deep copies, the default item and the disabled
// flags following the command set.
#include <gtest/gtest.h>

#include "tv/menus/menu.h"
#include "tv/views/view.h"

namespace tv {
namespace {

// The set of enabled commands is shared by all views through static calls, so it is reset on both
// sides of each test; otherwise a command disabled in one test would alter the flags seen in the
// next.
class MenuTreeTest : public ::testing::Test {
 protected:
  void SetUp() override { TView::ResetCommands(); }
  void TearDown() override { TView::ResetCommands(); }
};

// Three levels deep, with a separator between two items, so that the tests can check that work on
// the tree reaches nested menus.
TMenu Tree() {
  return TMenu{TSubMenu("~F~ile", kbNoKey, 5,
                        {TMenuItem("~O~pen", 100, kbF3, 6, "F3"), TMenuLine(),
                         TSubMenu("~R~ecent", kbNoKey, 7, {TMenuItem("~O~ne", 101, kbAltF1)})}),
               TMenuItem("~Q~uit", cmQuit, kbAltX)};
}

TEST_F(MenuTreeTest, TheBuildersMakeItemsSubmenusAndSeparators) {
  TMenu menu = Tree();
  ASSERT_EQ(menu.Size(), 2u);
  const TMenuItem& file = menu.items[0];
  ASSERT_TRUE(file.IsSubMenu());
  EXPECT_EQ(file.command, 0);
  EXPECT_EQ(file.helpCtx, 5);
  ASSERT_EQ(file.subMenu->Size(), 3u);
  const TMenuItem& open = file.subMenu->items[0];
  EXPECT_EQ(open.name, "~O~pen");
  EXPECT_EQ(open.command, 100);
  EXPECT_EQ(open.keyCode, kbF3);
  EXPECT_EQ(open.helpCtx, 6);
  EXPECT_EQ(open.param, "F3");
  EXPECT_FALSE(open.IsSubMenu());
  EXPECT_TRUE(file.subMenu->items[1].IsSeparator());
  EXPECT_EQ(file.subMenu->items[2].subMenu->items[0].command, 101);
  EXPECT_FALSE(menu.items[1].IsSubMenu());
}

TEST_F(MenuTreeTest, HotLetters) {
  const std::pair<const char*, char> cases[] = {
      {"~S~elect", 'S'}, {"C~o~nfiguration", 'O'}, {"HD ~p~artition", 'P'},
      {"No marker", 0},  {"Trailing~", 0},         {"~~", 0},
  };
  // The letter comes back in upper case whatever the name holds. The result is 0 when there is no
  // marker, or when no letter follows it as in "Trailing~" and "~~".
  for (auto [name, letter] : cases) {
    EXPECT_EQ(TMenuItem(name, 100, kbNoKey).HotLetter(), letter) << name;
  }
}

TEST_F(MenuTreeTest, CopiesAreDeep) {
  TMenu original = Tree();
  // Both edits below are made inside submenus, at the second and third level, because a copy
  // sharing its submenus would pass a check of the top level alone.
  TMenu copy = original;
  copy.items[0].subMenu->items[0].name = "~C~hanged";
  copy.items[0].subMenu->items[2].subMenu->items[0].command = 150;
  EXPECT_EQ(original.items[0].subMenu->items[0].name, "~O~pen");
  EXPECT_EQ(original.items[0].subMenu->items[2].subMenu->items[0].command, 101);
}

TEST_F(MenuTreeTest, DisabledFlagsFollowTheCommandSetThroughSubmenus) {
  TView::DisableCommand(101);
  // Built after the command was disabled, so the flag is already right from the start and the
  // first Update() finds nothing to change.
  TMenu menu = Tree();
  TMenuItem& nested = menu.items[0].subMenu->items[2].subMenu->items[0];
  EXPECT_TRUE(nested.disabled);
  EXPECT_FALSE(menu.Update());

  TView::EnableCommand(101);
  TView::DisableCommand(100);
  // One call sets one flag and clears another at different depths. The result tells whether any
  // flag changed, so the repeated call at the end returns false.
  EXPECT_TRUE(menu.Update());
  EXPECT_FALSE(nested.disabled);
  EXPECT_TRUE(menu.items[0].subMenu->items[0].disabled);
  EXPECT_FALSE(menu.items[0].disabled);  // a submenu item follows no command
  EXPECT_FALSE(menu.Update());
}

TEST_F(MenuTreeTest, TheDefaultItemIsTheFirstUntilAnotherIsSet) {
  TMenu menu = Tree();
  EXPECT_EQ(menu.Default(), &menu.items[0]);
  menu.SetDefault(&menu.items[1]);
  EXPECT_EQ(menu.Default(), &menu.items[1]);
  TMenuItem stranger("~X~", 100, kbNoKey);
  // An item that is not in this menu is ignored and the earlier default stays, so Default() cannot
  // return a pointer to a foreign item.
  menu.SetDefault(&stranger);
  EXPECT_EQ(menu.Default(), &menu.items[1]);
  EXPECT_EQ(TMenu().Default(), nullptr);
}

}  // namespace
}  // namespace tv
