#include "platform/memory.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace morva {

namespace {
constexpr int kLargeBlockBytes = 256 * 1024;
constexpr int kDefaultTrimBytes = 128 * 1024;  // the C library's own default
// The library keeps its threshold for separate blocks at 32 MB or less; a larger screen is not warmed.
constexpr std::size_t kMostWarmBytes = 20 * 1024 * 1024;

// Writes one byte in each page of the block, which is ours until Release() and holds nothing yet. A
// write from the program itself rather than madvise(MADV_POPULATE_WRITE): on the virtual machines we
// measured, later writes to pages the kernel had populated were as slow as to fresh ones.
void MakeResident(char* begin, std::size_t bytes) {
  const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  for (volatile char* p = begin; p < begin + bytes; p += page) *p = 0;
}
}  // namespace

void ReturnLargeBlocksWhenFreed() {
  // Setting the threshold also stops the library from moving it.
  mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
}

WarmHeap::WarmHeap(std::size_t bytes) {
  if (bytes == 0 || bytes > kMostWarmBytes) return;
  // Blocks up to the warm size come from the heap, and freeing them keeps the heap's pages.
  mallopt(M_MMAP_THRESHOLD, static_cast<int>(bytes + bytes / 2));
  mallopt(M_TRIM_THRESHOLD, static_cast<int>(bytes * 2));
  block_ = std::malloc(bytes);
  if (!block_) return;
  // A page fault costs tens of microseconds on a virtual machine: the block is shared among up to three
  // threads, leaving a processor to the main thread.
  const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 2u, 4u) - 1;
  const std::size_t share = (bytes / threads + page - 1) / page * page;
  char* const block = static_cast<char*>(block_);
  for (std::size_t from = 0; from < bytes; from += share) {
    touchers_.emplace_back([part = block + from, size = std::min(share, bytes - from)] { MakeResident(part, size); });
  }
}

void WarmHeap::Release() {
  for (std::thread& toucher : touchers_) toucher.join();
  touchers_.clear();
  std::free(block_);
  block_ = nullptr;
}

WarmHeap::~WarmHeap() {
  Release();
  mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
  mallopt(M_TRIM_THRESHOLD, kDefaultTrimBytes);
  malloc_trim(0);
}

}  // namespace morva
