// TTextRecord4, a registered record of four texts of up to 255 characters each. The system
// creates none; it can be read and written like the other records.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/text_fields_record.h"
#include "tv/objects/stream.h"

namespace qvl {

class TTextRecord4 : public TTextFieldsRecord<4> {
 public:
  static constexpr uint16_t kTypeNumber = 10012;

  enum FieldIndex : size_t {
    kText1 = 0,
    kText2 = 1,
    kText3 = 2,
    kText4 = 3,
  };

  TTextRecord4(std::string_view text1, std::string_view text2, std::string_view text3,
               std::string_view text4);
  explicit TTextRecord4(tv::TStream& stream) : TTextFieldsRecord(stream) {}

  static std::unique_ptr<tv::TStreamable> Load(tv::TStream& stream);

  const std::string& Text1() const { return Field(kText1); }
  const std::string& Text2() const { return Field(kText2); }
  const std::string& Text3() const { return Field(kText3); }
  const std::string& Text4() const { return Field(kText4); }

  void SetText1(std::string_view value) { SetField(kText1, value); }
  void SetText2(std::string_view value) { SetField(kText2, value); }
  void SetText3(std::string_view value) { SetField(kText3, value); }
  void SetText4(std::string_view value) { SetField(kText4, value); }
};

}  // namespace qvl
