// TEditBufferPool: the editors' shared buffer area. Its size is fixed when it is made (at
// start-up); every editor text buffer draws its memory from it and gives it back, so that
// one large file cannot take the memory the other windows and dialogs need.
#pragma once

#include <cstddef>

namespace tv {

class TEditBufferPool {
 public:
  explicit TEditBufferPool(size_t totalBytes) : total_(totalBytes) {}
  TEditBufferPool(const TEditBufferPool&) = delete;
  TEditBufferPool& operator=(const TEditBufferPool&) = delete;

  size_t TotalBytes() const { return total_; }
  size_t UsedBytes() const { return used_; }
  size_t AvailableBytes() const { return total_ - used_; }

  // Takes `bytes` from the pool; false, taking nothing, when fewer are left.
  bool Reserve(size_t bytes);
  // Gives back bytes taken with Reserve.
  void Release(size_t bytes);

 private:
  size_t total_;
  size_t used_ = 0;
};

}  // namespace tv
