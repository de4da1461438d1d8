#!/usr/bin/env bash
# Builds the release folder and prints the benchmark figures for this machine.
# scripts/bench.sh [clips] [start] [sound] [whole]: the sections to run, all by default.
# The windows show on an X server of our own (Xvfb, no window manager), and the sound plays into a
# PulseAudio server of our own, with a null sink kept running by a stream of silence that asks for
# 20 ms latency; both are stopped again at the end.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-packages.sh" bench
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCOUNTLARK_TESTS=OFF >/dev/null
cmake --build "$root/build" --target countlark_bench

export PULSE_RUNTIME_PATH
PULSE_RUNTIME_PATH=$(mktemp -d /tmp/countlark-bench-pulse.XXXXXX)
export PULSE_SERVER="unix:$PULSE_RUNTIME_PATH/native"
keeper=""
xserver=""
stop_servers() {
  [ -n "$keeper" ] && kill "$keeper" 2>/dev/null && wait "$keeper" 2>/dev/null
  [ -n "$xserver" ] && kill "$xserver" 2>/dev/null && wait "$xserver" 2>/dev/null
  [ -f "$PULSE_RUNTIME_PATH/pid" ] && kill "$(cat "$PULSE_RUNTIME_PATH/pid")" 2>/dev/null
  sleep 0.2
  rm -rf "$PULSE_RUNTIME_PATH"
}
trap stop_servers EXIT
display_file="$PULSE_RUNTIME_PATH/display"
Xvfb -displayfd 4 -screen 0 1280x1024x24 -nolisten tcp 4>"$display_file" 2>/dev/null &
xserver=$!
for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$display_file")" QT_QPA_PLATFORM=xcb
pulseaudio -n --daemonize=yes --exit-idle-time=-1 --use-pid-file=yes \
  --log-target="file:$PULSE_RUNTIME_PATH/log" \
  -L "module-native-protocol-unix auth-anonymous=1 socket=$PULSE_RUNTIME_PATH/native" \
  -L "module-null-sink sink_name=rec"
pacat --latency-msec=20 -d rec </dev/zero &
keeper=$!

COUNTLARK_BENCH_SINK=rec "$root/build/bench/countlark_bench" "$@"
