// Large blocks are mappings of their own, so that a freed picture goes back to the system.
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

TEST(MemoryTest, LargeBlocksAreMappingsOfTheirOwnAlsoAfterOneWasFreed) {
  if (kOwnAllocator) GTEST_SKIP() << "built with a sanitizer's allocator";
  ReturnLargeBlocksWhenFreed();
  constexpr std::size_t kScreen = 1366 * 768 * 4;
  const std::size_t pages = kScreen / static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  // By default the library would raise its threshold past this size once the first block is freed.
  void* first = std::malloc(kScreen);
  ASSERT_NE(first, nullptr);
  static_cast<volatile char*>(first)[0] = 1;  // kept: a pair the compiler sees through would go
  std::free(first);
  const int mappedBefore = static_cast<int>(mallinfo2().hblks);
  void* block = std::malloc(kScreen);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(static_cast<int>(mallinfo2().hblks), mappedBefore + 1);
  EXPECT_LT(ResidentPages(block, kScreen), pages / 2);
  std::free(block);
}

}  // namespace
}  // namespace morva
