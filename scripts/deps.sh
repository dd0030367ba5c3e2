#!/usr/bin/env bash
# Installs the Debian packages Nitro Ridge needs to build, test and run.
# Safe to run repeatedly: it only calls apt-get when something is missing.
set -euo pipefail

PACKAGES=(
  cmake ninja-build pkg-config g++ ccache clang-format
  libsdl2-dev libepoxy-dev libbullet-dev libopenal-dev libsqlite3-dev
  nlohmann-json3-dev libstb-dev libfreetype-dev libfontconfig-dev fonts-dejavu-core
  libglm-dev libtweeny-dev libspdlog-dev libfmt-dev libcli11-dev libboost1.81-dev
  libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-dev
  libgl1-mesa-dri libegl-mesa0 libegl1 libgles2 libopenal1
  xvfb xauth xdotool libxtst-dev x11-apps x11-utils imagemagick
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    SUDO="sudo"
  elif command -v sudo >/dev/null 2>&1 && [ -t 0 ]; then
    SUDO="sudo"
  else
    echo "Cannot install packages without root. Run:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
fi

export DEBIAN_FRONTEND=noninteractive
if ! { $SUDO apt-get update -q && $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"; }; then
  echo "Package installation failed. Run by hand:" >&2
  echo "  ${SUDO:+sudo }apt-get update && ${SUDO:+sudo }apt-get install -y ${missing[*]}" >&2
  exit 1
fi
