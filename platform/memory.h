// How the process keeps its memory.
#pragma once

#include <cstddef>
#include <thread>
#include <vector>

namespace morva {

// Large blocks (decoded pictures, window buffers) go back to the system as soon as they are freed. By
// default the C library raises its threshold for separate blocks after the first such block is freed,
// and keeps the later ones in its heap, where a freed picture stays resident.
void ReturnLargeBlocksWhenFreed();

// Heap made resident ahead of need. A fresh page costs the thread that first writes it a trip through
// the kernel, and a full-screen window buffer is a thousand of them, all met by the main thread on the
// first paint. While it lives, a WarmHeap has large blocks taken from the heap instead of separate
// mappings, and makes `bytes` of heap resident on other threads; Release() gives that block back to
// the heap, where the next large blocks (the window buffer) find their pages already present. When the
// WarmHeap goes, large blocks are separate mappings again and the unused heap goes back to the system.
// Sizes above 20 MB are not warmed.
class WarmHeap {
 public:
  explicit WarmHeap(std::size_t bytes);
  ~WarmHeap();
  WarmHeap(const WarmHeap&) = delete;
  WarmHeap& operator=(const WarmHeap&) = delete;

  // Waits for the pages to be present, then frees the block for the allocations that follow.
  void Release();

 private:
  void* block_ = nullptr;
  std::vector<std::thread> touchers_;
};

}  // namespace morva
