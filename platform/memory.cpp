#include "platform/memory.h"

#include <malloc.h>

namespace morva {

namespace {
constexpr int kLargeBlockBytes = 256 * 1024;
}  // namespace

void ReturnLargeBlocksWhenFreed() {
  // Setting the threshold also stops the library from moving it.
  mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
}

}  // namespace morva
