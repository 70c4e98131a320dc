// TTextFieldsRecord<N>, the common form of the report records: N text fields of up to 255
// characters, each stored as a length byte and 255 character bytes, in field order.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/fixed_string.h"
#include "tv/objects/object.h"
#include "tv/objects/stream.h"

namespace qvl {

template <size_t N>
class TTextFieldsRecord : public tv::TStreamable {
 public:
  static constexpr size_t kFieldCount = N;
  static constexpr size_t kFieldCapacity = 255;

  // Empty for an index past the last field.
  const std::string& Field(size_t index) const {
    static const std::string kNone;
    return index < N ? fields_[index] : kNone;
  }
  void SetField(size_t index, std::string_view value) {
    if (index < N) fields_[index] = CutToCapacity(value, kFieldCapacity);
  }

  void Store(tv::TStream& stream) const override {
    for (const std::string& field : fields_) stream.WriteString(field, kFieldCapacity);
  }

 protected:
  explicit TTextFieldsRecord(const std::array<std::string_view, N>& values) {
    for (size_t i = 0; i < N; ++i) SetField(i, values[i]);
  }
  explicit TTextFieldsRecord(tv::TStream& stream) {
    for (std::string& field : fields_) field = stream.ReadString(kFieldCapacity);
  }

 private:
  std::array<std::string, N> fields_;
};

}  // namespace qvl
