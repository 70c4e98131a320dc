// DOS error numbers, the failure codes every file and platform operation reports.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

namespace platform {

enum class DosError : uint16_t {
  None = 0,
  FileNotFound = 2,
  PathNotFound = 3,
  TooManyOpenFiles = 4,
  AccessDenied = 5,
  InvalidHandle = 6,
  InsufficientMemory = 8,
  InvalidDrive = 15,
  NotSameDevice = 17,
  NoMoreFiles = 18,
  WriteFault = 29,
  ReadFault = 30,
  SharingViolation = 32,
  DiskFull = 39,
  FileExists = 80,
};

// Short English reason for an error, for messages shown to the user.
std::string_view DosErrorText(DosError error);

// A value or the DOS error that prevented it.
template <class T>
class Result {
 public:
  Result(T value) : value_(std::move(value)) {}  // NOLINT: implicit by design
  Result(DosError error) : error_(error) {}      // NOLINT: implicit by design

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  DosError error() const { return error_; }
  T& value() { return *value_; }
  const T& value() const { return *value_; }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }
  T& operator*() { return *value_; }
  const T& operator*() const { return *value_; }

 private:
  std::optional<T> value_;
  DosError error_ = DosError::None;
};

}  // namespace platform
