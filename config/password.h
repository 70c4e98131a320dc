// The password question asked before a protected configuration is loaded, executed,
// edited, renamed or deleted, and (from config/password_hash.h) the stored form of
// passwords it compares against.
#pragma once

#include "config/password_hash.h"
#include "core/config_entry.h"
#include "platform/services.h"

namespace qvl {

inline constexpr uint16_t hcPasswordEntry = 72;

// True when the caller may go on with the entry: it has no password, or the right one was
// typed. A wrong one sounds the bell, says "Password Incorrect." and asks again with the
// typed text kept; so does a password that cannot be checked for want of memory for its
// hash, saying so instead. False only when the user gives up (Cancel or Esc) or the dialog
// could not be made.
bool AskPassword(platform::Services& services, const TConfigEntry& entry);

}  // namespace qvl
