// Registers, the plain register set a BIOS or DOS call takes and gives back.
#pragma once

#include <cstdint>

namespace qvl {

struct Registers {
  uint16_t ax = 0;
  uint16_t bx = 0;
  uint16_t cx = 0;
  uint16_t dx = 0;
  uint16_t si = 0;
  uint16_t di = 0;
  uint16_t bp = 0;
  uint16_t ds = 0;
  uint16_t es = 0;
  uint16_t flags = 0;  // bit 0: carry, set when the call failed
};

}  // namespace qvl
