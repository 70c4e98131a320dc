// TStream, the framework's object stream: little-endian bytes, words, longs and fixed
// capacity strings, and whole objects framed by their registered 16-bit type number
// (Put writes the number and the object's Store; Get reads the number and rebuilds the
// object with the registered loader; type 0 stands for no object).
//
// Error rule: once a stream is in an error state every read fills its buffer with zeros and
// nothing more is written, until Reset. A read that runs past the end of the data is an error
// and zero-fills the whole buffer it was asked to fill.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "tv/objects/object.h"
#include "tv/objects/stream_registry.h"

namespace tv {

// Stream status codes.
enum StreamStatus : int {
  stOk = 0,
  stError = -1,       // general access error
  stInitError = -2,   // the stream could not be opened
  stReadError = -3,   // read past the end or a failed read
  stWriteError = -4,  // a failed or short write
  stGetError = -5,    // Get met an unregistered or unloadable type number
  stPutError = -6,    // Put met an object of an unregistered type
};

// The longest string a stream string field holds (its length is one byte).
inline constexpr size_t kMaxStreamString = 255;

class TStream {
 public:
  TStream() = default;
  TStream(const TStream&) = delete;
  TStream& operator=(const TStream&) = delete;
  virtual ~TStream() = default;

  int Status() const { return status_; }
  // For init, read and write errors the DOS error number (0 when none applies, e.g. at the end
  // of the data); for Get and Put errors the type number concerned.
  int ErrorInfo() const { return errorInfo_; }
  bool Ok() const { return status_ == stOk; }
  // Records the first error; later errors do not overwrite it.
  void Error(int status, int info);
  void Reset();

  void Read(std::span<uint8_t> buffer);
  void Write(std::span<const uint8_t> bytes);

  uint8_t ReadByte();
  void WriteByte(uint8_t value);
  uint16_t ReadWord();
  void WriteWord(uint16_t value);
  uint32_t ReadLong();
  void WriteLong(uint32_t value);

  // A string field of the given capacity (at most 255): a length byte and `capacity` bytes.
  // A length byte above the capacity is taken as the capacity.
  std::string ReadString(size_t capacity);
  // Writes the length byte, the text cut to the capacity, and zeros up to the capacity.
  void WriteString(std::string_view text, size_t capacity);

  // Reads one framed object; null for type 0 and for any failure (the status tells which).
  std::unique_ptr<TStreamable> Get();
  // Writes one framed object; null writes type 0.
  void Put(const TObject* object);
  void Put(const TObject& object) { Put(&object); }

  virtual uint64_t GetPos() = 0;
  virtual uint64_t GetSize() = 0;
  virtual void Seek(uint64_t position) = 0;
  // Hands buffered bytes to the device.
  virtual void Flush() {}

  // Streams resolve type numbers in the global registry unless given another one.
  void UseRegistry(const TStreamRegistry& registry) { registry_ = &registry; }

 protected:
  // Reads exactly buffer.size() bytes, or records an error (the caller zero-fills then).
  virtual void ReadBytes(std::span<uint8_t> buffer) = 0;
  // Writes all bytes, or records an error.
  virtual void WriteBytes(std::span<const uint8_t> bytes) = 0;

 private:
  // Objects nested deeper than this are refused, so a crafted file cannot exhaust the stack.
  static constexpr int kMaxNesting = 64;

  int status_ = stOk;
  int errorInfo_ = 0;
  int nesting_ = 0;
  const TStreamRegistry* registry_ = &TStreamRegistry::Global();
};

}  // namespace tv
