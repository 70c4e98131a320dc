/*
 * Builds a table from BIOS drive number to disk and reads first sectors. The table has two
 * sources: WholeDiskNames scans a block device directory and DiskImagesFromEnvironment collects
 * paths from variables; HardDiskPaths then merges them. ReadFirstSector works on one path per
 * call. The functions keep no state between calls, and a disk or variable that cannot be used is
 * left out without an error.
 */
#include "platform/host_disks.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/machine_probe.h"

namespace platform {

namespace {

// Optical drives and floppy drives are not hard disks to the BIOS.
bool IsRemovableMediaDrive(const std::string& name) {
  return name.rfind("sr", 0) == 0 || name.rfind("fd", 0) == 0;
}

// False both when the size file is missing or unreadable and when it holds 0, as for a card reader
// without a card.
bool HasSize(const std::string& deviceDirectory) {
  std::ifstream size(deviceDirectory + "/size");
  unsigned long long sectors = 0;
  return static_cast<bool>(size >> sectors) && sectors > 0;
}

}  // namespace

std::string DiskImageVariableName(uint8_t drive) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  return std::string("QVL_DISK_") + kDigits[drive >> 4] + kDigits[drive & 0xF];
}

std::map<uint8_t, std::string> DiskImagesFromEnvironment(Environment& environment) {
  std::map<uint8_t, std::string> images;
  for (unsigned drive = kFirstHardDisk; drive <= kLastHardDisk; ++drive) {
    std::optional<std::string> value =
        environment.Get(DiskImageVariableName(static_cast<uint8_t>(drive)));
    // A variable set to nothing counts as unset, so it does not displace a host disk.
    if (!value || value->empty()) continue;
    std::error_code error;
    std::filesystem::path path = std::filesystem::absolute(*value, error);
    // The path is tidied as text only, so symbolic links stay unresolved. If no absolute path can
    // be formed, the value is kept as given.
    images[static_cast<uint8_t>(drive)] = error ? *value : path.lexically_normal().string();
  }
  return images;
}

std::vector<std::string> WholeDiskNames(const std::string& blockDevices) {
  std::vector<std::string> names;
  DIR* dir = opendir(blockDevices.c_str());
  if (dir == nullptr) return names;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == ".." || IsRemovableMediaDrive(name)) continue;
    const std::string directory = blockDevices + "/" + name;
    // Loop, RAM and device-mapper disks have no hardware ("device") behind them.
    struct stat info {};
    if (stat((directory + "/device").c_str(), &info) != 0 || !HasSize(directory)) continue;
    names.push_back(name);
  }
  closedir(dir);
  // readdir promises no order, and the position in this list decides the drive number, so nvme0n1
  // comes before sda however the directory is stored.
  std::sort(names.begin(), names.end());
  return names;
}

std::map<uint8_t, std::string> HardDiskPaths(const std::vector<std::string>& hostDisks,
                                             const std::map<uint8_t, std::string>& images) {
  std::map<uint8_t, std::string> paths;
  unsigned drive = kFirstHardDisk;
  for (const std::string& disk : hostDisks) {
    if (drive > kLastHardDisk) break;
    paths[static_cast<uint8_t>(drive++)] = disk;
  }
  // Images go in last so that they overwrite. Host disks a and b with images for 81h and 85h give
  // 80h = a, 81h and 85h = the images; b is not moved up, and 82h to 84h stay absent.
  for (const auto& [number, image] : images) {
    if (number >= kFirstHardDisk && number <= kLastHardDisk) paths[number] = image;
  }
  return paths;
}

std::optional<std::vector<uint8_t>> ReadFirstSector(const std::string& path) {
  // Not blocking: a name that turns out to be a pipe must not hang the start-up.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  if (fstat(fd, &info) != 0 || !(S_ISREG(info.st_mode) || S_ISBLK(info.st_mode))) {
    close(fd);
    return std::nullopt;
  }
  std::vector<uint8_t> sector(kSectorBytes);
  size_t got = 0;
  // pread may deliver less than asked, so reading resumes at `got` until the sector is full or the
  // file ends. An empty file yields an empty vector, not nullopt.
  while (got < sector.size()) {
    const ssize_t n = pread(fd, sector.data() + got, sector.size() - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  close(fd);
  sector.resize(got);
  return sector;
}

}  // namespace platform
