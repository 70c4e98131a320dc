// Reading QVLMGR.DAT, the list of configurations, so that a damaged file is never lost: a
// file that does not read cleanly is set aside under its side name (core/side_name.h) before
// anything can write over it, and the entries that could still be read are handed back, so
// the list goes on with them.
#pragma once

#include <memory>
#include <string_view>

#include "core/config_list.h"
#include "core/record_file.h"
#include "platform/file_system.h"

namespace qvl {

struct ConfigListRead {
  // Loaded, Missing, Damaged (set aside, or the error that kept it in place) or Unreadable
  // (left in place), as for the other record files.
  RecordFileOutcome outcome;
  // Loaded: the list. Damaged: the entries that could be read, perhaps none. Otherwise null.
  std::unique_ptr<TConfigList> list;
};

// A file reads cleanly when it holds one sound stored list (see ReadStoredConfigList) and
// nothing after it.
ConfigListRead ReadConfigListFile(platform::FileSystem& files, std::string_view name);

}  // namespace qvl
