#!/usr/bin/env bash
# Rebuilds the committed pictures under resources/embedded and resources/program/pic.
# Usage: resources/generators/pictures/run.sh [build folder]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
build=${1:-$root/build-generators}
cmake -S "$root" -B "$build" -G Ninja -DMORVA_BUILD_GENERATORS=ON >/dev/null
cmake --build "$build" -j4 --target gen_pictures
QT_QPA_PLATFORM=offscreen "$build/bin/gen_pictures" "$root/resources"
