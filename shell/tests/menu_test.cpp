// The menu tree and the status line: every item's text, key text, hot key, command and help
// context; every hot key producing its command; each submenu box as drawn.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "shell/commands.h"
#include "shell/main_menu.h"
#include "shell/tests/shell_test_support.h"
#include "tv/menus/menu_bar.h"

namespace qvl::testing {
namespace {

using namespace tv;

// One line of the menu tree, depth first: a submenu (command 0), an item or a separator.
struct MenuLine {
  // 0 is a title on the menu bar, 1 an item in that title's box, 2 an item of a submenu nested in
  // the box, such as "~A~utoexec.Bat" under "~R~oot Config".
  int depth;
  std::string name;
  std::string keyText;
  KeyCode keyCode;
  // Also 0 for a separator, so only the empty name tells a separator from a submenu.
  uint16_t command;
  uint16_t helpCtx;
  bool operator==(const MenuLine&) const = default;
};

// GoogleTest prints a mismatched line through this. std::dec undoes std::hex, which would
// otherwise stick to the stream and turn the command and help context hexadecimal too.
std::ostream& operator<<(std::ostream& out, const MenuLine& line) {
  return out << line.depth << " \"" << line.name << "\" \"" << line.keyText << "\" 0x" << std::hex
             << line.keyCode << std::dec << " " << line.command << " ctx " << line.helpCtx;
}

// The order of the lines matters: one test compares them by index, another walks them from title
// to title. The static vector lives until the program ends, so pointers to its lines stay valid in
// callbacks that run later.
const std::vector<MenuLine>& ExpectedMenu() {
  static const std::vector<MenuLine> lines = {
      {0, "C~o~nfiguration", "", kbNoKey, 0, 2},
      {1, "~S~elect", "Alt-F1", 0x6800, 101, 3},
      {1, "~V~iew Active", "Alt-V", 0x2F00, 103, 10},
      {1, "~R~oot Config", "", kbNoKey, 0, 11},
      {2, "~A~utoexec.Bat", "Alt-A", 0x1E00, 104, 12},
      {2, "~C~onfig.Sys", "Alt-C", 0x2E00, 105, 13},
      {1, "", "", kbNoKey, 0, 0},
      {1, "D~O~S Shell", "Alt-L", 0x2600, 107, 15},
      {1, "E~x~it", "Alt-X", 0x2D00, 1, 16},
      {0, "~E~dit", "", kbNoKey, 0, 1},
      {1, "~S~ave", "F2", 0x3C00, 80, 1},
      {1, "S~a~ve as", "F3", 0x3D00, 81, 1},
      {1, "", "", kbNoKey, 0, 0},
      {1, "~U~ndo", "Alt-U", 0x1600, 23, 1},
      {1, "", "", kbNoKey, 0, 0},
      {1, "Cu~t~", "Shift-Del", 0x0700, 20, 1},
      {1, "~C~opy", "Ctrl-Ins", 0x0400, 21, 1},
      {1, "~P~aste", "Shift-Ins", 0x0500, 22, 1},
      {1, "~S~how clipboard", "Shift-F2", 0x5500, 190, 1},
      {1, "", "", kbNoKey, 0, 0},
      {1, "~C~lear", "Ctrl-Del", 0x0600, 24, 1},
      {0, "Sea~r~ch", "", kbNoKey, 0, 1},
      {1, "~F~ind", "Shift-F3", 0x5600, 82, 1},
      {1, "~R~eplace", "Shift-F4", 0x5700, 83, 1},
      {1, "~S~earch again", "Shift-F5", 0x5800, 84, 1},
      {0, "S~y~stem", "", kbNoKey, 0, 17},
      {1, "~D~irectory", "F4", 0x3E00, 110, 18},
      {1, "~E~nvironment", "Alt-F6", 0x6D00, 111, 19},
      {1, "~T~ime", "", kbNoKey, 0, 20},
      {2, "~C~hange Time", "Alt-T", 0x1400, 112, 21},
      {2, "Change ~F~ormat", "Alt-F4", 0x6B00, 113, 22},
      {1, "~D~ate", "", kbNoKey, 0, 23},
      {2, "~C~hange Date", "Alt-D", 0x2000, 114, 24},
      {2, "Change ~F~ormat", "Alt-F5", 0x6C00, 115, 25},
      {1, "", "", kbNoKey, 0, 0},
      {1, "~I~nformation", "Alt-I", 0x1700, 116, 26},
      {1, "~C~MOS Values", "Alt-B", 0x3000, 117, 27},
      {1, "~M~emory Map", "Alt-M", 0x3200, 118, 28},
      {1, "HD ~P~artition", "Alt-P", 0x1900, 119, 29},
      {0, "~S~etup", "", kbNoKey, 0, 30},
      {1, "~O~ptions", "F7", 0x4100, 120, 31},
      {1, "~M~ouse", "Alt-N", 0x3100, 121, 32},
      {0, "~F~iles", "", kbNoKey, 0, 33},
      {1, "~L~icense", "Alt-G", 0x2200, 133, 34},
      {1, "~R~eadme File", "Alt-J", 0x2400, 131, 35},
      {1, "~H~istory File", "Alt-K", 0x2500, 132, 36},
      {0, "~W~indow", "", kbNoKey, 0, 37},
      {1, "~S~ize/Move", "", kbNoKey, 6, 38},
      {1, "~N~ext", "F6", 0x4000, 7, 39},
      {1, "~P~revious", "Shift-F6", 0x5900, 8, 40},
      {1, "~T~ile", "F8", 0x4200, 25, 41},
      {1, "~C~ascade", "F9", 0x4300, 26, 42},
      {1, "~Z~oom", "F5", 0x3F00, 5, 43},
      {1, "C~l~ose", "Alt-F3", 0x6A00, 4, 44},
      {0, "~H~elp", "", kbNoKey, 0, 45},
      {1, "~C~ontents", "Alt-Z", 0x2C00, 152, 46},
      {1, "~I~ndex", "Shift-F1", 0x5400, 153, 51},
      {1, "", "", kbNoKey, 0, 0},
      {1, "~A~bout", "Alt-F2", 0x6900, 150, 52},
  };
  return lines;
}

// Adds a submenu's own line before descending into it, which gives the same depth-first order as
// ExpectedMenu().
void Flatten(const TMenu& menu, int depth, std::vector<MenuLine>& lines) {
  for (const TMenuItem& item : menu.items) {
    lines.push_back({depth, item.name, item.param, item.keyCode, item.command, item.helpCtx});
    if (item.IsSubMenu()) Flatten(*item.subMenu, depth + 1, lines);
  }
}

std::string WithoutTildes(std::string_view text) {
  std::string plain;
  for (char c : text) {
    if (c != '~') plain += c;
  }
  return plain;
}

TEST(MainMenu, HoldsEveryItemOfTheTree) {
  std::vector<MenuLine> lines;
  Flatten(*MainMenu(), 0, lines);
  // Fatal, because the loop below indexes the expected lines by the position in the actual ones.
  ASSERT_EQ(lines.size(), ExpectedMenu().size());
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], ExpectedMenu()[i]) << i;
}

using MenuScreenTest = ShellTest;

TEST_F(MenuScreenTest, EveryHotKeyProducesItsCommand) {
  MakeApp();
  // Hot keys of commands that are disabled at the start, with no window open, have to produce them
  // as well.
  TView::EnableCommands(TCommandSet::All());
  app->swallowAll = true;
  std::vector<KeyCode> keys;
  std::vector<uint16_t> expected;
  for (const MenuLine& line : ExpectedMenu()) {
    if (line.keyCode == kbNoKey || line.command == cmQuit) continue;  // Alt+X: its own test
    keys.push_back(line.keyCode);
    expected.push_back(line.command);
  }
  // The status line's keys of their own: F1, F10 and the hidden Ctrl+F5. There is no help
  // file, so F1 first says so; its command then goes on.
  keys.push_back(kbF1);
  // F10 and Ctrl+F5 are expected here but typed in the second batch below, since F1's message box
  // comes in between.
  for (uint16_t command : {cmHelp, cmMenu, cmResize}) expected.push_back(command);
  // Typed once the program is idle, when the menus have followed the command set.
  WhenIdle([] {}, keys);
  // Enter closes the message box first; the two remaining keys then give cmMenu and cmResize, in
  // the order expected.
  WhenIdle([] {}, {kbEnter, kbF10, kbCtrlF5});
  RunScript();
  expected.push_back(cmQuit);
  // Compares order and count too, so a key that yields an extra command or none fails the test.
  EXPECT_THAT(app->commands, ::testing::ElementsAreArray(expected));
}

TEST_F(MenuScreenTest, EachSubmenuShowsItsItemsAndKeyTexts) {
  MakeApp();
  // The hot letters of the depth 0 lines, in table order: the O of "C~o~nfiguration", the E of
  // "~E~dit" and so on.
  const char letters[] = {'O', 'E', 'R', 'Y', 'S', 'F', 'W', 'H'};
  // Runs on through the table across all menus. For Configuration it starts at 0 and stops at 9,
  // the "~E~dit" line.
  size_t line = 0;
  int looked = 0;
  // Opens the first menu only; each callback below pushes the key for the one after it.
  terminal->PushKey(AltCodeOf(letters[0]));
  for (size_t menu = 0; menu < std::size(letters); ++menu) {
    ASSERT_EQ(ExpectedMenu()[line].depth, 0);
    const std::string title = WithoutTildes(ExpectedMenu()[line].name);
    std::vector<const MenuLine*> items;
    for (++line; line < ExpectedMenu().size() && ExpectedMenu()[line].depth > 0; ++line) {
      // Lines of depth 2 are left out because their nested box is not opened, and separators
      // because they have no text. Configuration thus keeps five of its eight lines.
      if (ExpectedMenu()[line].depth == 1 && !ExpectedMenu()[line].name.empty()) {
        items.push_back(&ExpectedMenu()[line]);
      }
    }
    const KeyCode next = menu + 1 < std::size(letters) ? AltCodeOf(letters[menu + 1]) : kbNoKey;
    // The callback runs inside RunScript(), after this pass of the loop has ended, so it copies
    // the pass's locals. Only looked, which outlives the run, is taken by reference.
    terminal->WhenIdle([this, title, items, next, &looked] {
      ++looked;
      const std::string screen = ScreenText();
      for (const MenuLine* item : items) {
        const std::string shown = WithoutTildes(item->name);
        const size_t at = screen.find(shown);
        // A failure returns from this callback alone, before it pushes the keys that lead to the
        // next menu.
        ASSERT_NE(at, std::string::npos) << title << ": " << shown << "\n" << screen;
        const size_t rowEnd = screen.find('\n', at);
        // The key text must stand on the item's own row, from its name onwards. An empty key text,
        // as for "~R~oot Config", matches any row.
        EXPECT_NE(screen.substr(at, rowEnd - at).find(item->keyText), std::string::npos)
            << title << ": " << shown << " " << item->keyText;
      }
      // Closes the open box before the next menu's Alt key is typed.
      terminal->PushKey(kbEsc);
      if (next != kbNoKey) terminal->PushKey(next);
    });
  }
  RunScript();
  // Shows that every callback ran; without it, a run that ended early would pass with menus
  // unchecked.
  EXPECT_EQ(looked, 8);
}

}  // namespace
}  // namespace qvl::testing
