#!/usr/bin/env bash
# Makes the key click: makeclick.sh <output.wav>
# A few milliseconds of soft, low-passed noise over a short tone, dying away fast.
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 <output.wav>" >&2
  exit 2
fi
out=$1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

sox -R -n -r 44100 -c 1 -b 16 "$work/noise.wav" synth 0.035 pinknoise fade q 0.001 0.035 0.033 lowpass 3000 gain -12
sox -R -n -r 44100 -c 1 -b 16 "$work/tone.wav" synth 0.035 sine 1400 fade q 0.001 0.035 0.034 gain -18
sox -R -m "$work/noise.wav" "$work/tone.wav" -b 16 -e signed-integer "$work/click.wav" norm -6

mkdir -p "$(dirname "$out")"
mv -f "$work/click.wav" "$out"
