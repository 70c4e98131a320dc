/*
 * Reserves the editor types' numbers in the global registry, with no loader, so Get refuses them.
 */
#include "tv/objects/editor_types.h"

#include <cstdint>

#include "tv/objects/stream_registry.h"

namespace tv {

namespace {

struct NamedType {
  uint16_t number;
  const char* name;
};

// 71 stays free for a memo field.
constexpr NamedType kEditorTypes[] = {
    {70, "TEditor"}, {72, "TFileEditor"}, {73, "TIndicator"}, {74, "TEditWindow"}};

}  // namespace

bool RegisterEditorTypes() {
  bool allRegistered = true;
  for (const NamedType& type : kEditorTypes) {
    // RegisterType stands left of && so that one refused entry does not keep the later ones from
    // being registered.
    allRegistered = RegisterType(type.number, type.name, nullptr) && allRegistered;
  }
  return allRegistered;
}

}  // namespace tv
