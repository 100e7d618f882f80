#!/usr/bin/env bash
# Rebuilds the window and page pictures into resources/embedded (pic/, imagelists/).
# Usage: resources/generators/windows/run.sh [build folder]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
build=${1:-$root/build-generators}
cmake -S "$root" -B "$build" -G Ninja -DMORVA_BUILD_GENERATORS=ON >/dev/null
cmake --build "$build" -j4 --target gen_windows
QT_QPA_PLATFORM=offscreen "$build/bin/gen_windows" "$root/resources/embedded"
