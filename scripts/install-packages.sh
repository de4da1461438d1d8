#!/usr/bin/env bash
# Installs the Debian packages that the build, the media generation and the tests need,
# only when one is missing. "install-packages.sh bench" adds what the benchmark needs.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libgl-dev libfontconfig-dev qt6-translations-l10n
  libsdl2-mixer-dev libcurl4-openssl-dev libgtest-dev
  espeak-ng lame sox libsox-fmt-mp3
  fonts-liberation2 locales-all
  xvfb xauth
  clang libclang-rt-14-dev
)
# The benchmark's sound figures play into a private PulseAudio server and record its output.
[ "${1:-}" = bench ] && packages+=(pulseaudio pulseaudio-utils)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
