#include "platform/memory.h"

#include <malloc.h>

namespace morva {

void ReturnLargeBlocksWhenFreed() {
  // Setting the threshold also stops the library from moving it.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
}

}  // namespace morva
