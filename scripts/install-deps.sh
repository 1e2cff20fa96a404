#!/usr/bin/env bash
# Installs the Debian packages the game, its asset pipeline and its tests need.
# Only Debian's own package archive is used.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libgl-dev libgl1-mesa-dri libegl-dev libegl-mesa0 libglx-mesa0 mesa-utils xvfb
  libplist-dev nlohmann-json3-dev libcurl4-openssl-dev libssl-dev zlib1g-dev
  libbox2d-dev librsvg2-dev libcairo2-dev libstb-dev libfreetype-dev libpng-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev
  sox ffmpeg jq
  desktop-file-utils appstream
  fonts-comfortaa fonts-dejavu-core fonts-wqy-microhei
)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then exit 0; fi

export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
