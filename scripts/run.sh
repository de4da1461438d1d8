#!/usr/bin/env bash
# Sets up what is missing, builds Countlark and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-packages.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCOUNTLARK_TESTS=OFF >/dev/null
cmake --build "$root/build"
exec "$root/build/Countlark/bin/countlark" "$@"
