// The record types of the data files, their registration and the record file access: the
// one header the programs include for their data.
#pragma once

#include "core/cmos_record.h"
#include "core/config_entry.h"
#include "core/config_list.h"
#include "core/config_state.h"
#include "core/record_file.h"
#include "core/record_types.h"
#include "core/setup_record.h"
#include "core/sys_info_record.h"
#include "core/text_record4.h"
