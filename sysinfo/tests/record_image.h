// Hand-made images of the report record files: the type number, then each text as a length
// byte and its characters in a field of 256 bytes at offset 2 + 256 * k, zeros elsewhere.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace qvl::testing {

inline std::string TextFieldsImage(uint16_t typeNumber,
                                   std::initializer_list<std::string_view> fields) {
  std::string image(2 + 256 * fields.size(), '\0');
  image[0] = static_cast<char>(typeNumber & 0xFF);
  image[1] = static_cast<char>(typeNumber >> 8);
  size_t offset = 2;
  for (std::string_view field : fields) {
    image[offset] = static_cast<char>(field.size());
    image.replace(offset + 1, field.size(), field);
    offset += 256;
  }
  return image;
}

}  // namespace qvl::testing
