#!/usr/bin/env bash
# Builds the release folder and prints the benchmark figures for this machine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-packages.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCOUNTLARK_TESTS=OFF >/dev/null
cmake --build "$root/build"
exec "$root/build/bench/countlark_bench" "$@"
