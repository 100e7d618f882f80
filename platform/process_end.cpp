#include "platform/process_end.h"

#include <cstdio>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define MORVA_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define MORVA_LEAK_CHECK 1
#endif
#endif
#ifdef MORVA_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

namespace morva {

void EndProcess(int code) {
  std::fflush(nullptr);
#ifdef MORVA_LEAK_CHECK
  // Reports what leaked and ends the process with the sanitizer's exit code when anything did; does
  // nothing when leak checking is off.
  __lsan_do_leak_check();
#endif
  ::_exit(code);
}

}  // namespace morva
