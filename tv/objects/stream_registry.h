// The table of stream types: which 16-bit type number stands for which type, its name, and
// the factory that rebuilds an object of it from a stream. TStream::Put looks a type up by
// the object's dynamic type, TStream::Get by the number read from the stream.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "tv/objects/object.h"

namespace tv {

// Builds an object from the bytes its Store wrote. Null for types that are registered only
// to reserve their number and are never read.
using StreamLoader = std::unique_ptr<TStreamable> (*)(TStream& stream);

struct StreamType {
  uint16_t number = 0;
  std::string name;
  std::optional<std::type_index> type;  // unset for types registered by name only
  StreamLoader load = nullptr;
};

class TStreamRegistry {
 public:
  // The registry every stream uses unless told otherwise.
  static TStreamRegistry& Global();

  // False, and nothing changes, when the number is 0, or is already taken by another name
  // or type, or the type already has another number. Registering the very same entry again
  // succeeds and changes nothing.
  [[nodiscard]] bool Register(uint16_t number, std::string_view name,
                              std::optional<std::type_index> type, StreamLoader load);

  const StreamType* FindByNumber(uint16_t number) const;
  const StreamType* FindByType(std::type_index type) const;
  const StreamType* FindByObject(const TObject& object) const;

 private:
  std::vector<StreamType> types_;
};

// Registers a type known only by number and name (a type that is never written).
[[nodiscard]] bool RegisterType(uint16_t number, std::string_view name, StreamLoader load);

// Registers the C++ type T, so that objects of exactly that dynamic type can be Put.
template <class T>
[[nodiscard]] bool RegisterType(uint16_t number, std::string_view name, StreamLoader load) {
  static_assert(std::is_base_of_v<TStreamable, T>, "only streamable types can be registered");
  return TStreamRegistry::Global().Register(number, name, std::type_index(typeid(T)), load);
}

}  // namespace tv
