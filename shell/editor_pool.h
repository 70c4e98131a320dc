// The size of the editors' buffer pool: half of the free memory less 32 KB kept back for
// dialogs, records and viewers, counted in 16-byte paragraphs.
#pragma once

#include <cstdint>

namespace qvl {

inline constexpr uint64_t kParagraphBytes = 16;
// 32 KB kept back for everything but the editors.
inline constexpr uint64_t kReservedParagraphs = 2048;

// The pool for `freeParagraphs` of free memory: half of it less the reserve, 0 when half of
// it is no more than the reserve.
uint64_t EditorPoolParagraphs(uint64_t freeParagraphs);

}  // namespace qvl
