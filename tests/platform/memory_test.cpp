// Warmed heap: the large block allocated after Release() finds its pages present, and once the
// WarmHeap is gone large blocks are separate mappings again.
#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/memory.h"

namespace morva {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kOwnAllocator = true;  // the sanitizer's allocator ignores the C library's settings
#else
constexpr bool kOwnAllocator = false;
#endif

// How many pages of [block, block + bytes) are resident, without touching them.
std::size_t ResidentPages(void* block, std::size_t bytes) {
  const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const std::uintptr_t first = (reinterpret_cast<std::uintptr_t>(block) + page - 1) / page * page;
  const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(block) + bytes) / page * page;
  std::vector<unsigned char> present((end - first) / page);
  if (mincore(reinterpret_cast<void*>(first), end - first, present.data()) != 0) return 0;
  std::size_t count = 0;
  for (unsigned char p : present) count += p & 1;
  return count;
}

TEST(WarmHeapTest, TheWindowBufferAfterReleaseFindsItsPagesPresentAndLaterBlocksAreMappedAgain) {
  if (kOwnAllocator) GTEST_SKIP() << "built with a sanitizer's allocator";
  ReturnLargeBlocksWhenFreed();
  constexpr std::size_t kScreen = 1366 * 768 * 4;
  const std::size_t pages = kScreen / static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  {
    WarmHeap warm(kScreen + 256 * 1024);
    warm.Release();
    void* buffer = std::malloc(kScreen);
    ASSERT_NE(buffer, nullptr);
    EXPECT_GE(ResidentPages(buffer, kScreen), pages - 1);
    std::free(buffer);
  }
  // Unwarmed: a large block is a mapping of its own, its pages not present until written.
  const int mappedBefore = static_cast<int>(mallinfo2().hblks);
  void* block = std::malloc(kScreen);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(static_cast<int>(mallinfo2().hblks), mappedBefore + 1);
  EXPECT_LT(ResidentPages(block, kScreen), pages / 2);
  std::free(block);
}

TEST(WarmHeapTest, TooLargeOrReleasedTwiceIsHarmless) {
  WarmHeap huge(std::size_t(64) * 1024 * 1024);  // larger than the library's largest threshold: not warmed
  huge.Release();
  WarmHeap warm(1024 * 1024);
  warm.Release();
  warm.Release();
}

}  // namespace
}  // namespace morva
