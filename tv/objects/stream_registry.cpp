/*
 * Holds the stream types in a plain list that is searched from the front. Register keeps numbers
 * and C++ types unique, so each lookup has at most one match. The pointers returned by the lookups
 * point into types_, and a later Register can move the entries, so they should not be kept.
 */
#include "tv/objects/stream_registry.h"

#include <typeinfo>

namespace tv {

TStreamRegistry& TStreamRegistry::Global() {
  static TStreamRegistry registry;
  return registry;
}

bool TStreamRegistry::Register(uint16_t number, std::string_view name,
                               std::optional<std::type_index> type, StreamLoader load) {
  if (number == 0) return false;  // 0 is the stream's "no object"
  const StreamType* sameNumber = FindByNumber(number);
  if (sameNumber != nullptr) {
    // Registering 70 as TEditor twice succeeds, but 70 under another name, type or loader is
    // refused.
    return sameNumber->name == name && sameNumber->type == type && sameNumber->load == load;
  }
  if (type.has_value() && FindByType(*type) != nullptr) return false;
  types_.push_back(StreamType{number, std::string(name), type, load});
  return true;
}

const StreamType* TStreamRegistry::FindByNumber(uint16_t number) const {
  for (const StreamType& entry : types_) {
    if (entry.number == number) return &entry;
  }
  return nullptr;
}

const StreamType* TStreamRegistry::FindByType(std::type_index type) const {
  for (const StreamType& entry : types_) {
    // An entry without a C++ type never equals the type sought, so types registered by name only
    // are not found here.
    if (entry.type == type) return &entry;
  }
  return nullptr;
}

const StreamType* TStreamRegistry::FindByObject(const TObject& object) const {
  // typeid gives the object's dynamic type, so an object of a class derived from a registered one
  // is not found.
  return FindByType(std::type_index(typeid(object)));
}

bool RegisterType(uint16_t number, std::string_view name, StreamLoader load) {
  return TStreamRegistry::Global().Register(number, name, std::nullopt, load);
}

}  // namespace tv
