// Registration of the record types with the stream registry, done once at start after the
// framework's own types: the six records, and the list of configurations.
#pragma once

namespace qvl {

// TConfigState 10011, TSetupRecord 10002, TConfigEntry 10005, TCmosRecord 10009,
// TSysInfoRecord 10010, TTextRecord4 10012, in that order. Calling it again changes
// nothing. False when a number was already taken by another type.
[[nodiscard]] bool RegisterRecordTypes();
// TConfigList 10006.
[[nodiscard]] bool RegisterConfigList();

}  // namespace qvl
