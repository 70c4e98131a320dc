/*
 * Reserves two stream type numbers, trying the second even when the first fails.
 */
#include "tv/help/help_types.h"

#include "tv/objects/stream_registry.h"

namespace tv {

bool RegisterHelpTypes() {
  const bool viewer = RegisterType(80, "THelpViewer", nullptr);
  const bool window = RegisterType(81, "THelpWindow", nullptr);
  return viewer && window;
}

}  // namespace tv
