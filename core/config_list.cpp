#include "core/config_list.h"

namespace qvl {

TConfigList::TConfigList(tv::TStream& stream) : TCollection(stream) {
  for (int i = Count() - 1; i >= 0; --i) {
    if (EntryAt(i) == nullptr) AtFree(i);
  }
}

std::unique_ptr<tv::TStreamable> TConfigList::Load(tv::TStream& stream) {
  return std::make_unique<TConfigList>(stream);
}

TConfigEntry* TConfigList::EntryAt(int index) const {
  return dynamic_cast<TConfigEntry*>(At(index));
}

}  // namespace qvl
