/*
 * Halves the free paragraphs, then takes off the reserve without unsigned wrap-around: 10000 gives
 * 2952, 4096 gives 0.
 */
#include "shell/editor_pool.h"

namespace qvl {

uint64_t EditorPoolParagraphs(uint64_t freeParagraphs) {
  const uint64_t half = freeParagraphs / 2;
  return half > kReservedParagraphs ? half - kReservedParagraphs : 0;
}

}  // namespace qvl
