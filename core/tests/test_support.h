// Helpers of the core tests: byte images built by offset, objects written to and read from
// an in-memory file system, and the one-time type registration.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/record_types.h"
#include "platform/fake_file_system.h"
#include "tv/objects/dos_stream.h"
#include "tv/objects/framework_types.h"
#include "tv/objects/stream.h"

namespace qvl::testing {

// An expected file image: zeros, with values put at their offsets.
class ByteImage {
 public:
  explicit ByteImage(size_t size) : bytes_(size, '\0') {}

  ByteImage& Word(size_t offset, uint16_t value) {
    bytes_.at(offset) = static_cast<char>(value & 0xFF);
    bytes_.at(offset + 1) = static_cast<char>(value >> 8);
    return *this;
  }
  ByteImage& Long(size_t offset, uint32_t value) {
    Word(offset, static_cast<uint16_t>(value & 0xFFFF));
    return Word(offset + 2, static_cast<uint16_t>(value >> 16));
  }
  // A length byte and the characters; the rest of the field stays zero.
  ByteImage& Text(size_t offset, std::string_view text) {
    bytes_.at(offset) = static_cast<char>(text.size());
    bytes_.replace(offset + 1, text.size(), text);
    return *this;
  }
  ByteImage& Byte(size_t offset, uint8_t value) {
    bytes_.at(offset) = static_cast<char>(value);
    return *this;
  }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

inline void RegisterAllTypes() {
  ASSERT_TRUE(tv::RegisterFrameworkTypes());
  ASSERT_TRUE(RegisterRecordTypes());
  ASSERT_TRUE(RegisterConfigList());
}

// The bytes Put writes for the object.
inline std::string Stored(const tv::TObject& object) {
  platform::FakeFileSystem files;
  {
    tv::TDosStream stream(files, "OUT.BIN", tv::stCreate);
    stream.Put(object);
    EXPECT_EQ(stream.Status(), tv::stOk);
  }
  return files.Contents("OUT.BIN").value_or("");
}

// The object Get reads from the bytes, and the stream's status after it.
struct Reading {
  std::unique_ptr<tv::TStreamable> object;
  int status = tv::stOk;
};

inline Reading ReadBack(std::string_view bytes) {
  platform::FakeFileSystem files;
  files.PutFile("IN.BIN", bytes);
  tv::TDosStream stream(files, "IN.BIN", tv::stOpenRead);
  Reading reading;
  reading.object = stream.Get();
  reading.status = stream.Status();
  return reading;
}

template <class T>
std::unique_ptr<T> ReadBackAs(std::string_view bytes) {
  Reading reading = ReadBack(bytes);
  T* typed = dynamic_cast<T*>(reading.object.get());
  if (typed == nullptr) return nullptr;
  reading.object.release();
  return std::unique_ptr<T>(typed);
}

}  // namespace qvl::testing
