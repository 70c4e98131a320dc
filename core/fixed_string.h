// Text fields of fixed capacity, as the record files hold them: a value longer than its
// field is cut to the field's capacity (bytes, in the DOS code page).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qvl {

inline std::string CutToCapacity(std::string_view text, size_t capacity) {
  return std::string(text.substr(0, capacity));
}

}  // namespace qvl
