#!/usr/bin/env bash
# Rebuilds resources/embedded/txt (TXT3 ... TXT15, PhraseList) from jieba's dictionary (Debian package
# python3-jieba), the course articles under resources/course and phrases.txt.
# Usage: resources/generators/wordlists/run.sh [build folder]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
build=${1:-$root/build-generators}
dict=/usr/lib/python3/dist-packages/jieba/dict.txt
[ -f "$dict" ] || { echo "missing $dict: apt-get install python3-jieba (scripts/install-deps.sh --generators)" >&2; exit 1; }
cmake -S "$root" -B "$build" -G Ninja -DMORVA_BUILD_GENERATORS=ON >/dev/null
cmake --build "$build" -j4 --target gen_wordlists
"$build/bin/gen_wordlists" "$dict" "$root/resources"
