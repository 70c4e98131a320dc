/*
 * Binds each record type's number and Load function to a name in the stream registry, so that
 * stored objects can be rebuilt from their type number. The configuration list has a call of its
 * own.
 */
#include "core/record_types.h"

#include "core/cmos_record.h"
#include "core/config_entry.h"
#include "core/config_list.h"
#include "core/config_state.h"
#include "core/setup_record.h"
#include "core/sys_info_record.h"
#include "core/text_record4.h"
#include "tv/objects/stream_registry.h"

namespace qvl {

namespace {

template <class T>
bool Register(const char* name) {
  return tv::RegisterType<T>(T::kTypeNumber, name, &T::Load);
}

}  // namespace

bool RegisterRecordTypes() {
  bool allRegistered = Register<TConfigState>("TConfigState");
  // Register stands to the left of && so that it runs even after an earlier failure; the other way
  // round, one refused type would leave the later ones unregistered.
  allRegistered = Register<TSetupRecord>("TSetupRecord") && allRegistered;
  allRegistered = Register<TConfigEntry>("TConfigEntry") && allRegistered;
  allRegistered = Register<TCmosRecord>("TCmosRecord") && allRegistered;
  allRegistered = Register<TSysInfoRecord>("TSysInfoRecord") && allRegistered;
  allRegistered = Register<TTextRecord4>("TTextRecord4") && allRegistered;
  return allRegistered;
}

bool RegisterConfigList() {
  return Register<TConfigList>("TConfigList");
}

}  // namespace qvl
