#!/usr/bin/env bash
# Random play at length: builds the tests like scripts/test.sh, then plays the whole program
# with that many random events (30000 by default), restarting it after every quit.
#   scripts/randomplay.sh [events] [seed]    the seed replays a sequence the test printed;
#   without one, a new seed each time, so that long runs do not repeat the test's sequence
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-packages.sh"
build="$root/build-test"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCOUNTLARK_SANITIZE=ON >/dev/null
cmake --build "$build" --target randomplay_tests
export COUNTLARK_RANDOMPLAY_EVENTS=${1:-30000}
export COUNTLARK_RANDOMPLAY_SEED=${2:-$(od -An -N8 -tu8 /dev/urandom | tr -d " ")}
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=0:detect_odr_violation=0 UBSAN_OPTIONS=print_stacktrace=1
exec "$build/tests/randomplay_tests"
