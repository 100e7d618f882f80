// A stand-in for a new program version in the self-update test: it notes that it ran and in which
// folder, in probe.log of its working folder, and ends.
#include <cstdio>
#include <unistd.h>

int main() {
  char cwd[4096] = {};
  if (!getcwd(cwd, sizeof cwd)) return 1;
  FILE* f = std::fopen("probe.log", "w");
  if (!f) return 1;
  std::fprintf(f, "started in %s\n", cwd);
  std::fclose(f);
  return 0;
}
