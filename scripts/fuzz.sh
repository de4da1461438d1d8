#!/usr/bin/env bash
# Builds the fuzz programs (clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer)
# and runs each for a bounded time:
#   scripts/fuzz.sh            8 seconds each, as the test command runs it
#   scripts/fuzz.sh 600        ten minutes each
#   scripts/fuzz.sh 60 update_feed text_to_number   only those
# What a run learns stays in build-fuzz/corpus; an input that breaks a reader is written to
# build-fuzz/artifacts. Keep it by copying it into fuzz/corpus/<target>/ once mended: the tests
# replay that folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-8}
shift || true
"$root/scripts/install-packages.sh"
build="$root/build-fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCOUNTLARK_SANITIZE=ON -DCOUNTLARK_FUZZ=ON -DCOUNTLARK_TESTS=OFF >/dev/null
cmake --build "$build" --target countlark_fuzzers

targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=($(ls "$root/fuzz/corpus"))
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=0:detect_odr_violation=0
export UBSAN_OPTIONS=print_stacktrace=1
mkdir -p "$build/artifacts"
failed=()
for target in "${targets[@]}"; do
  learnt="$build/corpus/$target"
  mkdir -p "$learnt"
  echo "fuzz: $target for $seconds s"
  if ! "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
      -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" \
      "$learnt" "$root/fuzz/corpus/$target" >"$build/artifacts/$target.log" 2>&1; then
    failed+=("$target")
    tail -n 40 "$build/artifacts/$target.log"
  fi
  grep -E "stat::number_of_executed_units|stat::new_units_added" "$build/artifacts/$target.log" |
    sed "s/^/fuzz: $target: /"
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: broken readers: ${failed[*]} (inputs in $build/artifacts)"
  exit 1
fi
