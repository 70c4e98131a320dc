// The hard disks of the host as the BIOS numbers them: the host's whole disks from 80h on,
// sorted by their kernel names, then the disk images that QVL_DISK_80 .. QVL_DISK_99 name
// (the drive number in hexadecimal; an image takes the place of a host disk of the same
// number). Only a disk's first sector is ever read, and nothing is opened for writing.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/environment.h"

namespace platform {

// "QVL_DISK_80" for drive 80h.
std::string DiskImageVariableName(uint8_t drive);

// The image of each drive whose variable names one (relative paths are taken from the
// working directory).
std::map<uint8_t, std::string> DiskImagesFromEnvironment(Environment& environment);

// The kernel names of the whole disks listed in `blockDevices` (/sys/block), sorted: block
// devices with hardware behind them and a size, without optical and floppy drives.
std::vector<std::string> WholeDiskNames(const std::string& blockDevices);

// Drive numbers from 80h on for `hostDisks` in order, then `images` in their places; none
// beyond 99h.
std::map<uint8_t, std::string> HardDiskPaths(const std::vector<std::string>& hostDisks,
                                             const std::map<uint8_t, std::string>& images);

// The first sector of the disk or image at `path`: 512 bytes, fewer when the file is
// shorter; none when it cannot be opened for reading or read, or is neither a regular
// file nor a block device.
std::optional<std::vector<uint8_t>> ReadFirstSector(const std::string& path);

}  // namespace platform
