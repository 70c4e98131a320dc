/*
 * Turns values and whole objects into bytes, on top of the ReadBytes and WriteBytes of a derived
 * stream. Every typed method passes through Read or Write, which apply the error rule, so callers
 * can read several fields and check Ok once at the end. Get and Put frame objects through the
 * registry, and loaders and Store methods may call them again for nested objects.
 */
#include "tv/objects/stream.h"

#include <algorithm>
#include <array>

namespace tv {

void TStream::Error(int status, int info) {
  if (status_ != stOk) return;
  status_ = status;
  errorInfo_ = info;
}

void TStream::Reset() {
  status_ = stOk;
  errorInfo_ = 0;
}

void TStream::Read(std::span<uint8_t> buffer) {
  if (buffer.empty()) return;
  if (status_ == stOk) ReadBytes(buffer);
  // Tested again because ReadBytes may have just failed after filling part of the buffer.
  if (status_ != stOk) std::fill(buffer.begin(), buffer.end(), uint8_t{0});
}

void TStream::Write(std::span<const uint8_t> bytes) {
  if (bytes.empty() || status_ != stOk) return;
  WriteBytes(bytes);
}

uint8_t TStream::ReadByte() {
  std::array<uint8_t, 1> bytes{};
  Read(bytes);
  return bytes[0];
}

void TStream::WriteByte(uint8_t value) {
  const std::array<uint8_t, 1> bytes{value};
  Write(bytes);
}

uint16_t TStream::ReadWord() {
  std::array<uint8_t, 2> bytes{};
  Read(bytes);
  // The low byte comes first: 0x34, 0x12 gives 0x1234.
  return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

void TStream::WriteWord(uint16_t value) {
  const std::array<uint8_t, 2> bytes{static_cast<uint8_t>(value & 0xFF),
                                     static_cast<uint8_t>(value >> 8)};
  Write(bytes);
}

uint32_t TStream::ReadLong() {
  std::array<uint8_t, 4> bytes{};
  Read(bytes);
  return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
         (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

void TStream::WriteLong(uint32_t value) {
  const std::array<uint8_t, 4> bytes{
      static_cast<uint8_t>(value & 0xFF), static_cast<uint8_t>((value >> 8) & 0xFF),
      static_cast<uint8_t>((value >> 16) & 0xFF), static_cast<uint8_t>(value >> 24)};
  Write(bytes);
}

std::string TStream::ReadString(size_t capacity) {
  capacity = std::min(capacity, kMaxStreamString);
  // The field is read as one block, so a field that crosses the end of the data reads as
  // an empty string rather than as a length with missing characters.
  std::array<uint8_t, kMaxStreamString + 1> field{};
  // A capacity of 8 takes 9 bytes from the stream whatever the text's length, so the next field
  // starts at a fixed distance.
  Read(std::span<uint8_t>(field.data(), capacity + 1));
  const size_t length = std::min<size_t>(field[0], capacity);
  return std::string(reinterpret_cast<const char*>(field.data() + 1), length);
}

void TStream::WriteString(std::string_view text, size_t capacity) {
  capacity = std::min(capacity, kMaxStreamString);
  const size_t length = std::min(text.size(), capacity);
  std::array<uint8_t, kMaxStreamString + 1> field{};
  field[0] = static_cast<uint8_t>(length);
  std::copy_n(text.begin(), length, field.begin() + 1);
  Write(std::span<const uint8_t>(field.data(), capacity + 1));
}

std::unique_ptr<TStreamable> TStream::Get() {
  const uint16_t number = ReadWord();
  if (status_ != stOk || number == 0) return nullptr;
  const StreamType* type = registry_->FindByNumber(number);
  // The depth counts loaders now running on this stream, such as a collection inside a collection.
  // 64 levels load, and the next one is refused before its loader runs.
  if (type == nullptr || type->load == nullptr || nesting_ >= kMaxNesting) {
    Error(stGetError, number);
    return nullptr;
  }
  ++nesting_;
  std::unique_ptr<TStreamable> object = type->load(*this);
  --nesting_;
  return object;
}

void TStream::Put(const TObject* object) {
  if (object == nullptr) {
    WriteWord(0);
    return;
  }
  const StreamType* type = registry_->FindByObject(*object);
  const auto* streamable = dynamic_cast<const TStreamable*>(object);
  // Both checks come before the first write, so a refused object leaves no type number without a
  // body behind it. The second catches an object that has no Store.
  if (type == nullptr || streamable == nullptr) {
    Error(stPutError, type == nullptr ? 0 : type->number);
    return;
  }
  WriteWord(type->number);
  streamable->Store(*this);
}

}  // namespace tv
