// "E~x~ecute" apart from the rest of activation, so that what only creates or loads
// configurations does not pull in the restart.
#include "config/activation.h"
#include "config/restart.h"

namespace qvl {

void ExecuteConfig(platform::Services& services, TConfigList& list, const TConfigEntry& entry) {
  LoadConfig(services, list, entry);
  RestartMachine(services, entry);
}

}  // namespace qvl
