/*
 * Builds the whole menu tree in one nested expression and hands its ownership to the caller.
 * Nothing is carried out here: an item only ties a title and a key to a command, either the
 * framework's own (tv::cm...) or one from shell/commands.h, and whoever handles that command does
 * the work. Submenus carry no command and no hot key, only a help context and their items, and
 * three of them (Root Config, Time and Date) sit inside another submenu. A new item therefore also
 * needs a handler for its command.
 */
#include "shell/main_menu.h"

#include "shell/commands.h"
#include "tv/terminal/keys.h"
#include "tv/views/commands.h"

namespace qvl {

using tv::TMenuItem;
using tv::TMenuLine;
using tv::TSubMenu;

// Help contexts are the numbers the help file is indexed by.
std::unique_ptr<tv::TMenu> MainMenu() {
  // Tildes enclose the hot letter of a title. Alt with a hot letter of the bar opens that menu, so
  // O, E, R, Y, S, F, W and H are taken and no item here uses Alt with one of them; keep to that
  // when adding keys. The key code and the key text are separate arguments and must be changed
  // together, since the text is only displayed. F2, F5, F6, Alt-F3 and Alt-X are also on the
  // status line with the same commands. Help contexts may repeat, as 1 does throughout Edit and
  // Search, and may leave gaps.
  return std::make_unique<tv::TMenu>(tv::TMenu{
      TSubMenu("C~o~nfiguration", tv::kbNoKey, 2,
               {TMenuItem("~S~elect", cmSelectConfig, tv::kbAltF1, 3, "Alt-F1"),
                TMenuItem("~V~iew Active", cmViewActive, tv::kbAltV, 10, "Alt-V"),
                TSubMenu("~R~oot Config", tv::kbNoKey, 11,
                         {TMenuItem("~A~utoexec.Bat", cmRootAutoexec, tv::kbAltA, 12, "Alt-A"),
                          TMenuItem("~C~onfig.Sys", cmRootConfigSys, tv::kbAltC, 13, "Alt-C")}),
                TMenuLine(), TMenuItem("D~O~S Shell", cmRunShell, tv::kbAltL, 15, "Alt-L"),
                TMenuItem("E~x~it", tv::cmQuit, tv::kbAltX, 16, "Alt-X")}),
      TSubMenu("~E~dit", tv::kbNoKey, 1,
               {TMenuItem("~S~ave", tv::cmSave, tv::kbF2, 1, "F2"),
                TMenuItem("S~a~ve as", tv::cmSaveAs, tv::kbF3, 1, "F3"), TMenuLine(),
                TMenuItem("~U~ndo", tv::cmUndo, tv::kbAltU, 1, "Alt-U"), TMenuLine(),
                TMenuItem("Cu~t~", tv::cmCut, tv::kbShiftDel, 1, "Shift-Del"),
                TMenuItem("~C~opy", tv::cmCopy, tv::kbCtrlIns, 1, "Ctrl-Ins"),
                TMenuItem("~P~aste", tv::cmPaste, tv::kbShiftIns, 1, "Shift-Ins"),
                TMenuItem("~S~how clipboard", cmShowClipboard, tv::kbShiftF2, 1, "Shift-F2"),
                TMenuLine(), TMenuItem("~C~lear", tv::cmClear, tv::kbCtrlDel, 1, "Ctrl-Del")}),
      TSubMenu("Sea~r~ch", tv::kbNoKey, 1,
               {TMenuItem("~F~ind", tv::cmFind, tv::kbShiftF3, 1, "Shift-F3"),
                TMenuItem("~R~eplace", tv::cmReplace, tv::kbShiftF4, 1, "Shift-F4"),
                TMenuItem("~S~earch again", tv::cmSearchAgain, tv::kbShiftF5, 1, "Shift-F5")}),
      TSubMenu("S~y~stem", tv::kbNoKey, 17,
               {TMenuItem("~D~irectory", cmViewFile, tv::kbF4, 18, "F4"),
                TMenuItem("~E~nvironment", cmEnvironment, tv::kbAltF6, 19, "Alt-F6"),
                TSubMenu("~T~ime", tv::kbNoKey, 20,
                         {TMenuItem("~C~hange Time", cmChangeTime, tv::kbAltT, 21, "Alt-T"),
                          TMenuItem("Change ~F~ormat", cmClockFormat, tv::kbAltF4, 22, "Alt-F4")}),
                TSubMenu("~D~ate", tv::kbNoKey, 23,
                         {TMenuItem("~C~hange Date", cmChangeDate, tv::kbAltD, 24, "Alt-D"),
                          TMenuItem("Change ~F~ormat", cmDateFormat, tv::kbAltF5, 25, "Alt-F5")}),
                TMenuLine(), TMenuItem("~I~nformation", cmSysInfo, tv::kbAltI, 26, "Alt-I"),
                TMenuItem("~C~MOS Values", cmCmosValues, tv::kbAltB, 27, "Alt-B"),
                TMenuItem("~M~emory Map", cmMemoryMap, tv::kbAltM, 28, "Alt-M"),
                TMenuItem("HD ~P~artition", cmPartitionTable, tv::kbAltP, 29, "Alt-P")}),
      TSubMenu("~S~etup", tv::kbNoKey, 30,
               {TMenuItem("~O~ptions", cmSetupOptions, tv::kbF7, 31, "F7"),
                TMenuItem("~M~ouse", cmMouseOptions, tv::kbAltN, 32, "Alt-N")}),
      TSubMenu("~F~iles", tv::kbNoKey, 33,
               {TMenuItem("~L~icense", cmViewLicense, tv::kbAltG, 34, "Alt-G"),
                TMenuItem("~R~eadme File", cmViewReadme, tv::kbAltJ, 35, "Alt-J"),
                TMenuItem("~H~istory File", cmViewHistory, tv::kbAltK, 36, "Alt-K")}),
      TSubMenu("~W~indow", tv::kbNoKey, 37,
               {TMenuItem("~S~ize/Move", tv::cmResize, tv::kbNoKey, 38),
                TMenuItem("~N~ext", tv::cmNext, tv::kbF6, 39, "F6"),
                TMenuItem("~P~revious", tv::cmPrev, tv::kbShiftF6, 40, "Shift-F6"),
                TMenuItem("~T~ile", tv::cmTile, tv::kbF8, 41, "F8"),
                TMenuItem("~C~ascade", tv::cmCascade, tv::kbF9, 42, "F9"),
                TMenuItem("~Z~oom", tv::cmZoom, tv::kbF5, 43, "F5"),
                TMenuItem("C~l~ose", tv::cmClose, tv::kbAltF3, 44, "Alt-F3")}),
      TSubMenu("~H~elp", tv::kbNoKey, 45,
               {TMenuItem("~C~ontents", cmHelpContents, tv::kbAltZ, 46, "Alt-Z"),
                TMenuItem("~I~ndex", cmHelpIndex, tv::kbShiftF1, 51, "Shift-F1"), TMenuLine(),
                TMenuItem("~A~bout", cmAbout, tv::kbAltF2, 52, "Alt-F2")}),
  });
}

}  // namespace qvl
