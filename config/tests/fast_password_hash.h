// A fixture for tests that hash passwords: the cheapest limits libsodium allows while the
// test runs, the program's defaults again afterwards; and limits under which every hash
// fails, for the tests of what happens then.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <limits>

#include "config/password_hash.h"

namespace qvl::testing {

inline constexpr PasswordHashLimits kFastPasswordHashLimits{1, 8192};
// More memory than Argon2id may ever ask for: libsodium refuses every hash at once, as a
// hash fails when the process cannot get its memory (under a tight address-space limit).
inline constexpr PasswordHashLimits kFailingPasswordHashLimits{1,
                                                               std::numeric_limits<size_t>::max()};

class FastPasswordHashTest : public ::testing::Test {
 protected:
  void SetUp() override { SetPasswordHashLimitsForTests(kFastPasswordHashLimits); }
  void TearDown() override { SetPasswordHashLimitsForTests(DefaultPasswordHashLimits()); }
};

}  // namespace qvl::testing
