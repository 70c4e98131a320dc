// A small hard disk image for the benchmarks: one sector whose partition table holds a single
// primary DOS partition, written to a new file under /tmp.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <optional>
#include <string>

namespace bench {

// The new image's path; none when it could not be written. The caller removes the file.
inline std::optional<std::string> WriteDiskImage() {
  std::string sector(512, '\0');
  const char entry[16] = {'\x80', 1, 1, 0, 6,      15,     '\x7F', '\x7F',
                          63,     0, 0, 0, '\xC1', '\x3D', 2,      0};
  sector.replace(0x1BE, sizeof entry, entry, sizeof entry);
  sector[0x1FE] = 0x55;
  sector[0x1FF] = static_cast<char>(0xAA);
  char name[] = "/tmp/qvl-disk-XXXXXX";
  const int fd = mkstemp(name);
  if (fd < 0) return std::nullopt;
  const bool written = write(fd, sector.data(), sector.size()) == 512;
  close(fd);
  if (!written) {
    unlink(name);
    return std::nullopt;
  }
  return std::string(name);
}

}  // namespace bench
