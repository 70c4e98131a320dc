// The program's own command numbers, 101 to 190, each carried out by the part of the program
// named beside it. The framework's commands (1 to 26, 80 to 84) keep their numbers in
// tv/commands.h.
#pragma once

#include <cstdint>

namespace qvl {

inline constexpr uint16_t cmSelectConfig = 101;    // Available Configurations dialog
inline constexpr uint16_t cmViewActive = 103;      // Current Boot Drive Configuration dialog
inline constexpr uint16_t cmRootAutoexec = 104;    // view or print the root AUTOEXEC.BAT
inline constexpr uint16_t cmRootConfigSys = 105;   // view or print the root CONFIG.SYS
inline constexpr uint16_t cmRunShell = 107;        // DOS shell
inline constexpr uint16_t cmViewFile = 110;        // "View A File", then view or print
inline constexpr uint16_t cmEnvironment = 111;     // DOS environment window
inline constexpr uint16_t cmChangeTime = 112;      // Change System Time
inline constexpr uint16_t cmClockFormat = 113;     // Change Clock Display
inline constexpr uint16_t cmChangeDate = 114;      // Change System Date
inline constexpr uint16_t cmDateFormat = 115;      // Change Date Display
inline constexpr uint16_t cmSysInfo = 116;         // System Information dialog
inline constexpr uint16_t cmCmosValues = 117;      // CMOS values dialog
inline constexpr uint16_t cmMemoryMap = 118;       // DOS memory map window
inline constexpr uint16_t cmPartitionTable = 119;  // hard disk partition table
inline constexpr uint16_t cmSetupOptions = 120;    // Change Setup Options
inline constexpr uint16_t cmMouseOptions = 121;    // mouse options dialog
inline constexpr uint16_t cmViewReadme = 131;      // view or print README.DOC
inline constexpr uint16_t cmViewHistory = 132;     // view or print HISTORY.DOC
inline constexpr uint16_t cmViewLicense = 133;     // view or print LICENSE.DOC
inline constexpr uint16_t cmAbout = 150;           // About box
inline constexpr uint16_t cmHelpContents = 152;    // help window at its contents
inline constexpr uint16_t cmHelpIndex = 153;       // help window at its index
inline constexpr uint16_t cmShowClipboard = 190;   // show the clipboard window

}  // namespace qvl
