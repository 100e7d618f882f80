#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/ and runs
# every test there. Slow (a build of its own, tests several times slower): for people, not for CI.
#
#   bash scripts/sanitize.sh            leak checking off (Qt's and fontconfig's one-time allocations)
#   bash scripts/sanitize.sh --leaks    leak checking on; each leak fails its test, except the leaks of
#                                       other libraries listed in scripts/lsan-suppressions.txt
#
# JOBS (default: the number of processors) sets how many compilers and tests run at once.
set -euo pipefail
cd "$(dirname "$0")/.."

leaks=0
for arg in "$@"; do
  case "$arg" in
    --leaks) leaks=1 ;;
    *) echo "usage: $0 [--leaks]" >&2; exit 2 ;;
  esac
done
jobs="${JOBS:-$(nproc)}"

bash scripts/install-deps.sh
flags="-fsanitize=address,undefined -fno-omit-frame-pointer"
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug "${launcher[@]}" \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_MODULE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build build-asan -j"$jobs"

cd build-asan
export ASAN_OPTIONS="detect_leaks=$leaks:abort_on_error=0"
export LSAN_OPTIONS="suppressions=$PWD/../scripts/lsan-suppressions.txt"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$jobs" --timeout 1800
