/*
 * Reads a file block by block into one string until end of file or until the size passes the
 * caller's limit.
 */
#include "platform/file_bytes.h"

#include <array>
#include <cstdint>
#include <memory>

namespace platform {

namespace {

constexpr size_t kReadBlock = 4096;

}  // namespace

Result<std::string> ReadFileBytes(FileSystem& files, std::string_view name, size_t atMost) {
  Result<std::unique_ptr<File>> file = files.Open(name, OpenMode::Read);
  if (!file) return file.error();
  std::string bytes;
  std::array<uint8_t, kReadBlock> block{};
  // Reaching the limit exactly does not stop the loop: with atMost 4096 and full blocks, a larger
  // file gives 8192 bytes.
  while (bytes.size() <= atMost) {
    const Result<size_t> got = (*file)->Read(block);
    if (!got) return got.error();
    if (*got == 0) break;
    bytes.append(reinterpret_cast<const char*>(block.data()), *got);
  }
  return bytes;
}

}  // namespace platform
