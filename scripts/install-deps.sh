#!/usr/bin/env bash
# Installs the Debian packages the trainer needs to build, run and test; only what is missing.
# With --generators it also installs what the resource generators need (sound synthesis, speech, the
# word list), which the build and the tests do not.
# libcurl4 is named on its own: the program opens it at run time rather than linking it.
# pulseaudio and pulseaudio-utils: the sound back end's test plays on a sound server of its own.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-multimedia-dev qt6-charts-dev libqt6opengl6-dev libgl-dev libqt6sql6-sqlite
  qt6-translations-l10n
  libsqlite3-dev libcurl4 libcurl4-openssl-dev libcpp-httplib-dev libsodium-dev
  libjpeg-dev libpng-dev zlib1g-dev libfontconfig-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-noto-cjk fonts-noto-color-emoji fonts-arphic-ukai
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  xvfb xauth
  pulseaudio pulseaudio-utils
)
if [ "${1:-}" = "--generators" ]; then
  packages+=(sox libsox-fmt-mp3 lame espeak-ng python3-jieba)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
