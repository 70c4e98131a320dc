// The stored form of a configuration's password: a salted Argon2id hash (libsodium) that
// fits the 20-character Password field and uses only characters a name-set input line
// cannot take (a lower-case marker, then lower-case letters and digits), so no typed
// password can ever equal it. Password fields without the marker hold clear text, written
// by hand or by an older copy of the program; they are still accepted and are hashed when
// the list is next saved.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "core/config_list.h"

namespace qvl {

inline constexpr char kHashedPasswordMarker = 'h';
// Marker, salt and hash characters.
inline constexpr size_t kHashedSaltLength = 6;
inline constexpr size_t kHashedDigestLength = 13;
inline constexpr size_t kHashedPasswordLength = 1 + kHashedSaltLength + kHashedDigestLength;

// How much work one hash costs. Stored forms are only comparable under the limits they were
// made with, so the program always runs with the defaults.
struct PasswordHashLimits {
  unsigned long long opsLimit = 0;
  size_t memLimit = 0;
  bool operator==(const PasswordHashLimits&) const = default;
};

// libsodium's interactive limits for Argon2id.
PasswordHashLimits DefaultPasswordHashLimits();
// For tests only, to make hashing fast; restore the defaults afterwards.
void SetPasswordHashLimitsForTests(PasswordHashLimits limits);

// The stored form of a typed password with a fresh random salt. Empty stays empty (no
// password). Nothing when the hash cannot be made (Argon2id gets no memory for it): a
// password is never stored in clear for want of its hash.
std::optional<std::string> HashPassword(const std::string& typed);

// True for the marker followed by salt and hash characters, at the full length.
bool IsHashedPassword(const std::string& stored);

enum class PasswordCheck {
  Matches,
  DoesNotMatch,
  CannotHash,  // the hash to compare with could not be made (no memory for it)
};

// Whether `typed` opens a configuration whose Password field is `stored`: a hashed form is
// compared by hashing `typed` with its salt (in constant time); clear text must be equal;
// an empty field matches only an empty text.
PasswordCheck CheckPassword(const std::string& stored, const std::string& typed);
// True only when CheckPassword says Matches.
bool PasswordMatches(const std::string& stored, const std::string& typed);

// Replaces every non-empty clear-text Password of the list by its stored form. One whose
// hash cannot be made stays as it was stored, to be hashed at a later save.
void HashClearPasswords(TConfigList& list);

}  // namespace qvl
