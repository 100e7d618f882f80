// The end of a program's process, once the program has saved and closed everything it keeps.
#pragma once

namespace morva {

// Ends the process with `code` at once: standard output and error are flushed, and nothing else runs,
// not the static destructors of the libraries either. A build with the leak checker checks for leaks
// here, where it would have checked at exit.
[[noreturn]] void EndProcess(int code);

}  // namespace morva
