#!/usr/bin/env bash
# Installs every Debian 12 package Hoops needs to build, play and test.
# As root it installs what is missing; otherwise it prints the apt-get line and stops.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  clang libclang-rt-14-dev clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  libbullet-dev libglm-dev nlohmann-json3-dev libsqlite3-dev libstb-dev
  libsdl2-dev libsdl2-ttf-dev libfontconfig-dev fonts-wqy-microhei fontconfig
  xvfb xauth libgl1-mesa-dri libegl-mesa0 libgl-dev libegl-dev libopengl-dev
  openjdk-17-jdk-headless openjdk-17-jre-headless
  libtweeny-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "Hoops needs these Debian packages; install them and run again:" >&2
  echo "  sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
  exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
