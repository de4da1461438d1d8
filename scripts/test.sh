#!/usr/bin/env bash
# Sets up what is missing, builds Countlark and its tests (with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs the whole suite, then the fuzz programs for a few seconds
# each.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-packages.sh"
build="$root/build-test"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCOUNTLARK_SANITIZE=ON >/dev/null
cmake --build "$build"
cd "$build"
ctest --output-on-failure -j "$(nproc)" --timeout 300
"$root/scripts/fuzz.sh"
