/*
 * Turns a typed password into a short storable string and later tests typed text against it.
 * Hashing draws random salt digits, runs them with the text through Argon2id and joins marker,
 * salt and shortened result. Checking cuts the salt back out of the stored string and repeats the
 * same computation, so both directions share one digest routine and one set of cost limits. Stored
 * text without the hashed shape is compared directly, and the list pass converts such entries in
 * place.
 */
#include "config/password_hash.h"

#include <sodium.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "core/config_entry.h"

namespace qvl {

namespace {

// Base-32 digits: five bits per character.
constexpr std::string_view kDigits = "abcdefghijklmnopqrstuvwxyz234567";
constexpr int kBitsPerDigit = 5;
// The hash output libsodium makes (its minimum) and the part of it that is kept: 64 bits in
// 13 digits, the last digit padded with a zero bit.
constexpr size_t kDigestBytes = crypto_pwhash_BYTES_MIN;
constexpr size_t kKeptDigestBytes = 8;
// 13 digits carry 65 bits, one more than the 64 kept; a shorter digest length would silently drop
// hash bits.
static_assert(kKeptDigestBytes * 8 <= kHashedDigestLength * kBitsPerDigit);

constexpr PasswordHashLimits kInteractiveLimits{crypto_pwhash_argon2id_OPSLIMIT_INTERACTIVE,
                                                crypto_pwhash_argon2id_MEMLIMIT_INTERACTIVE};
// Read at every digest, for making and checking alike: a hash made before a change here no longer
// matches its password afterwards.
PasswordHashLimits currentLimits = kInteractiveLimits;

// The static runs sodium_init once; a failure is remembered and not retried.
bool SodiumReady() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

bool IsDigit(char c) {
  return kDigits.find(c) != std::string_view::npos;
}

// Takes bits from the top down. Bytes FF 00 give 11111, then 11100, then 00000: "74a". Used bits
// stay in the buffer above the mask and are shifted out. Past the end of the input zero bytes are
// supplied, so the result has exactly `count` digits.
std::string ToDigits(std::span<const uint8_t> bytes, size_t count) {
  std::string digits;
  uint32_t buffer = 0;
  int bits = 0;
  size_t next = 0;
  while (digits.size() < count) {
    if (bits < kBitsPerDigit) {
      const uint8_t byte = next < bytes.size() ? bytes[next++] : 0;
      buffer = (buffer << 8) | byte;
      bits += 8;
    }
    bits -= kBitsPerDigit;
    digits += kDigits[(buffer >> bits) & 0x1F];
  }
  return digits;
}

// The hash digits of `typed` under the salt digits; none when libsodium cannot hash.
std::optional<std::string> Digest(std::string_view saltDigits, const std::string& typed) {
  if (!SodiumReady()) return std::nullopt;
  // libsodium wants a 16-byte salt; it is drawn from the stored salt digits.
  std::array<uint8_t, crypto_pwhash_SALTBYTES> salt{};
  // Unkeyed and deterministic: the same six salt digits give the same 16 bytes at every check.
  crypto_generichash(salt.data(), salt.size(),
                     reinterpret_cast<const unsigned char*>(saltDigits.data()), saltDigits.size(),
                     nullptr, 0);
  std::array<uint8_t, kDigestBytes> digest{};
  if (crypto_pwhash(digest.data(), digest.size(), typed.data(), typed.size(), salt.data(),
                    currentLimits.opsLimit, currentLimits.memLimit,
                    crypto_pwhash_ALG_ARGON2ID13) != 0) {
    return std::nullopt;
  }
  std::string digits =
      ToDigits(std::span<const uint8_t>(digest.data(), kKeptDigestBytes), kHashedDigestLength);
  sodium_memzero(digest.data(), digest.size());
  return digits;
}

}  // namespace

PasswordHashLimits DefaultPasswordHashLimits() {
  return kInteractiveLimits;
}

void SetPasswordHashLimitsForTests(PasswordHashLimits limits) {
  currentLimits = limits;
}

std::optional<std::string> HashPassword(const std::string& typed) {
  if (typed.empty()) return typed;
  // The random generator below needs the library initialised first.
  if (!SodiumReady()) return std::nullopt;
  std::string salt;
  for (size_t i = 0; i < kHashedSaltLength; ++i) {
    salt += kDigits[randombytes_uniform(static_cast<uint32_t>(kDigits.size()))];
  }
  const std::optional<std::string> digest = Digest(salt, typed);
  if (!digest) return std::nullopt;
  return std::string(1, kHashedPasswordMarker) + salt + *digest;
}

bool IsHashedPassword(const std::string& stored) {
  // The length test comes first, so an empty string is never indexed and callers can slice at
  // fixed offsets.
  return stored.size() == kHashedPasswordLength && stored[0] == kHashedPasswordMarker &&
         std::all_of(stored.begin() + 1, stored.end(), IsDigit);
}

PasswordCheck CheckPassword(const std::string& stored, const std::string& typed) {
  if (!IsHashedPassword(stored)) {
    return stored == typed ? PasswordCheck::Matches : PasswordCheck::DoesNotMatch;
  }
  // Index 0 is the marker, 1 to 6 the salt, 7 to 19 the digest.
  const std::string_view salt = std::string_view(stored).substr(1, kHashedSaltLength);
  const std::optional<std::string> digest = Digest(salt, typed);
  if (!digest) return PasswordCheck::CannotHash;
  return sodium_memcmp(digest->data(), stored.data() + 1 + kHashedSaltLength,
                       kHashedDigestLength) == 0
             ? PasswordCheck::Matches
             : PasswordCheck::DoesNotMatch;
}

bool PasswordMatches(const std::string& stored, const std::string& typed) {
  return CheckPassword(stored, typed) == PasswordCheck::Matches;
}

void HashClearPasswords(TConfigList& list) {
  for (int i = 0; i < list.Count(); ++i) {
    TConfigEntry* entry = list.EntryAt(i);
    // Hashing a stored form again would lock out its password, so repeated passes must skip it.
    if (entry->Password().empty() || IsHashedPassword(entry->Password())) continue;
    if (const std::optional<std::string> hashed = HashPassword(entry->Password())) {
      entry->SetPassword(*hashed);
    }
  }
}

}  // namespace qvl
