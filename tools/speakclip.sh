#!/usr/bin/env bash
# Records one spoken clip: speakclip.sh <fr|en|de> <words> <output.mp3>
# One voice per language, slow and clear for young children; silence trimmed at both ends and
# peaks brought to one level so that clips queued one after another sound alike.
set -euo pipefail

if [ $# -ne 3 ]; then
  echo "usage: $0 <fr|en|de> <words> <output.mp3>" >&2
  exit 2
fi
lang=$1 words=$2 out=$3

case $lang in
  fr) voice=fr-fr ;;
  en) voice=en-us ;;
  de) voice=de ;;
  *) echo "$0: unknown language '$lang'" >&2; exit 2 ;;
esac

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# 130 words a minute, a little higher than the default pitch, a short pause between words.
espeak-ng -v "$voice" -s 130 -p 55 -g 2 -w "$work/raw.wav" -- "$words"

# Trim both ends (the reverse trick trims the tail), normalise the peak, then leave a short
# fixed tail so that clips played back to back do not run together. All the spacing goes after
# the words: a clip is heard the moment it starts.
sox -R "$work/raw.wav" "$work/clip.wav" \
  silence 1 0.01 0.3% reverse silence 1 0.01 0.3% reverse \
  norm -2 pad 0 0.15

mkdir -p "$(dirname "$out")"
lame --quiet --nohist -m m -b 64 --cbr --resample 22.05 "$work/clip.wav" "$work/clip.mp3"
mv -f "$work/clip.mp3" "$out"
