// The configuration description dialog, which edits every property of a configuration and
// refuses a FileName or Description that would clash with another entry; the source file
// dialog of a new configuration; and "~N~ew", which adds a configuration made from two
// source files to the list.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "config/config_selection.h"
#include "core/config_entry.h"
#include "core/config_list.h"
#include "platform/services.h"

namespace qvl {

inline constexpr uint16_t hcDescribeConfig = 4;
inline constexpr std::string_view kAddingTitle = "Adding New Configuration";
inline constexpr std::string_view kEditingTitle = "Editing Highlighted Configuration";
inline constexpr std::string_view kDefaultSourceAutoexec = "C:\\AUTOEXEC.BAT";
inline constexpr std::string_view kDefaultSourceConfig = "C:\\CONFIG.SYS";

// Runs the dialog titled `title` on the entry; cmOK or cmCancel. The entry changes only
// when the dialog is confirmed with values that pass: FileName a DOS base name (see
// config/dos_file_name.h) and Description not empty, neither used by another entry of
// `list` (the entry itself may be in it). Otherwise the user is told what is wrong and the
// dialog runs again with what was typed. A newly typed password is stored hashed; one left
// as it was keeps its stored form; one whose hash cannot be made is not stored at all: the
// user is told and the dialog runs again.
uint16_t DescribeConfig(platform::Services& services, TConfigEntry& entry, std::string_view title,
                        const TConfigList& list);

// Asks for the two files a new configuration is made from, offering "C:\AUTOEXEC.BAT" and
// "C:\CONFIG.SYS". It cannot be cancelled: whatever closes it, the paths it shows are taken.
// False only when the dialog could not be made (the user was told there is not enough
// memory); the paths are then the offered ones.
bool AskSourceFiles(platform::Services& services, const TConfigEntry& entry,
                    std::string& sourceAutoexec, std::string& sourceConfig);

// "~N~ew": describes a new entry, asks for its source files, makes its two files and saves
// the list with the entry at its end through `saveList`, so that files and entry are kept
// together: both or neither. Cancelling the description adds nothing; a list that cannot
// grow says so; a failed copy is reported and leaves no file of the entry behind; a list
// that could not be saved takes the two files back; a source dialog refused for lack of
// memory ends the command.
void AddConfig(platform::Services& services, TConfigList& list, const SaveListFunction& saveList,
               std::string& sourceAutoexec, std::string& sourceConfig);

}  // namespace qvl
