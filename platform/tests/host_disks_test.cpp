// The host's hard disks: which entries of /sys/block are whole disks, how drive numbers are
// given to them and to the images of QVL_DISK_80 .. QVL_DISK_99, and what reading a first
// sector gives for a full, a short and an empty image and for what is no disk at all.
#include "platform/host_disks.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/fake_environment.h"
#include "platform/tests/temp_dir.h"

namespace platform::testing {
namespace {

// Checks the steps from the host's block devices to a disk's first sector, each fed by hand so the
// results do not depend on the machine's real disks. Names come from a directory tree laid out
// like /sys/block, HardDiskPaths merges them with the images named in the environment, and
// ReadFirstSector reads plain files. This helper writes the size files and images in binary, so
// their bytes stay exact.
void Write(const std::string& path, std::string_view text) {
  std::ofstream(path, std::ios::binary) << text;
}

TEST(HostDisks, WholeDisksHaveHardwareAndASize) {
  TempDir temp;
  const std::string block = temp.MakeSubdirectory("block");
  struct Entry {
    std::string name;
    bool device;
    std::string size;
  };
  // loop0 and dm-0 fail for want of a device entry, mmcblk0 for its zero size. sr0 and fd0 have
  // both and are still left out, so those two conditions are not enough. The order is mixed to
  // show that the result is sorted.
  const Entry entries[] = {
      {"sdb", true, "2048\n"},    {"nvme0n1", true, "1000215216\n"}, {"sda", true, "16\n"},
      {"loop0", false, "1024\n"}, {"dm-0", false, "4096\n"},         {"sr0", true, "2097151\n"},
      {"fd0", true, "2880\n"},    {"mmcblk0", true, "0\n"},
  };
  for (const Entry& entry : entries) {
    const std::string directory = temp.MakeSubdirectory("block/" + entry.name);
    if (entry.device) temp.MakeSubdirectory("block/" + entry.name + "/device");
    Write(directory + "/size", entry.size);
  }
  EXPECT_EQ(WholeDiskNames(block), (std::vector<std::string>{"nvme0n1", "sda", "sdb"}));
  EXPECT_TRUE(WholeDiskNames(temp.path() + "/missing").empty());
}

TEST(HostDisks, ImagesTakeTheirNumbersAndHostDisksTheRest) {
  const std::vector<std::string> host = {"/dev/nvme0n1", "/dev/sda", "/dev/sdb"};
  EXPECT_EQ(HardDiskPaths(host, {}),
            (std::map<uint8_t, std::string>{
                {0x80, "/dev/nvme0n1"}, {0x81, "/dev/sda"}, {0x82, "/dev/sdb"}}));
  // Host disk i stands at 0x80 + i. The image at 0x80 displaces nvme0n1, which gets no other
  // number, while sda stays at 0x81.
  EXPECT_EQ(HardDiskPaths(host, {{0x80, "/img/a"}, {0x85, "/img/b"}}),
            (std::map<uint8_t, std::string>{
                {0x80, "/img/a"}, {0x81, "/dev/sda"}, {0x82, "/dev/sdb"}, {0x85, "/img/b"}}));
  std::vector<std::string> many;
  for (int i = 0; i < 30; ++i) many.push_back("/dev/d" + std::to_string(i));
  const std::map<uint8_t, std::string> numbered = HardDiskPaths(many, {});
  // 0x80 to 0x99 gives 26 numbers, so the last four of the 30 disks are dropped.
  EXPECT_EQ(numbered.size(), 26u);
  EXPECT_EQ(numbered.rbegin()->first, 0x99);
}

TEST(HostDisks, TheVariablesNameImagesByDriveNumber) {
  EXPECT_EQ(DiskImageVariableName(0x80), "QVL_DISK_80");
  EXPECT_EQ(DiskImageVariableName(0x8A), "QVL_DISK_8A");
  FakeEnvironment environment;
  environment.Set("QVL_DISK_80", "/images/first.img");
  environment.Set("QVL_DISK_8A", "relative.img");
  // An empty value names no image, and 9A lies past the last number, 99; neither reaches the map.
  environment.Set("QVL_DISK_81", "");
  environment.Set("QVL_DISK_9A", "/images/beyond.img");
  const std::map<uint8_t, std::string> images = DiskImagesFromEnvironment(environment);
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(images.at(0x80), "/images/first.img");
  // A relative path is made absolute against the current directory.
  EXPECT_EQ(images.at(0x8A), (std::filesystem::current_path() / "relative.img").string());
}

TEST(HostDisks, FirstSectorsAsFarAsTheImageGoes) {
  TempDir temp;
  std::string full(1024, '\0');
  full[0] = static_cast<char>(0xEB);
  full[510] = 0x55;
  full[511] = static_cast<char>(0xAA);
  // This byte is the first of the second sector; the result must stop at 512 bytes, before it.
  full[512] = 'X';
  Write(temp.path() + "/full.img", full);
  Write(temp.path() + "/short.img", std::string(100, 'S'));
  Write(temp.path() + "/empty.img", "");
  // Opening a pipe for reading normally waits for a writer, and there is none, so a reader that
  // did not guard against it would hang here.
  mkfifo((temp.path() + "/pipe").c_str(), 0600);

  std::optional<std::vector<uint8_t>> sector = ReadFirstSector(temp.path() + "/full.img");
  ASSERT_TRUE(sector.has_value());
  ASSERT_EQ(sector->size(), 512u);
  EXPECT_EQ((*sector)[0], 0xEB);
  EXPECT_EQ((*sector)[511], 0xAA);
  EXPECT_EQ(ReadFirstSector(temp.path() + "/short.img"), std::vector<uint8_t>(100, 'S'));
  // An empty image is a readable disk with no bytes, which differs from nullopt for something that
  // is no disk.
  EXPECT_EQ(ReadFirstSector(temp.path() + "/empty.img"), std::vector<uint8_t>());
  EXPECT_EQ(ReadFirstSector(temp.path() + "/missing.img"), std::nullopt);
  EXPECT_EQ(ReadFirstSector(temp.path()), std::nullopt);
  EXPECT_EQ(ReadFirstSector(temp.path() + "/pipe"), std::nullopt);
}

}  // namespace
}  // namespace platform::testing
