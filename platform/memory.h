// How the process keeps its memory.
#pragma once

namespace morva {

// Large blocks (decoded pictures, window buffers) go back to the system as soon as they are freed. By
// default the C library raises its threshold for separate blocks after the first such block is freed,
// and keeps the later ones in its heap, where a freed picture stays resident.
void ReturnLargeBlocksWhenFreed();

}  // namespace morva
