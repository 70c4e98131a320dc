/*
 * Keeps a running count of bytes taken against a fixed total; no memory is allocated here.
 */
#include "tv/editor/edit_buffer_pool.h"

#include <cassert>

namespace tv {

bool TEditBufferPool::Reserve(size_t bytes) {
  if (bytes > AvailableBytes()) {
    return false;
  }
  used_ += bytes;
  return true;
}

void TEditBufferPool::Release(size_t bytes) {
  assert(bytes <= used_);
  used_ -= bytes <= used_ ? bytes : used_;
}

}  // namespace tv
