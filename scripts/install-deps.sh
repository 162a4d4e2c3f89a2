#!/usr/bin/env bash
# Installs the Debian packages that ZENTAB needs to build, run and test,
# skipping those already present. Runs as root, or through sudo where it exists.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libpng-dev zlib1g-dev libcli11-dev
  libgtest-dev libbenchmark-dev
  console-setup-linux
)
if [[ "${1:-}" == "--tests" ]]; then
  # The fuzz targets, the window check under a virtual X server, and the
  # peak-memory measurement.
  packages+=(clang libclang-rt-dev xvfb xauth xdotool imagemagick time)
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

as_root=()
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "install-deps: run as root to install: ${missing[*]}" >&2; exit 1; }
  as_root=(sudo)
fi
echo "install-deps: installing ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq "${missing[@]}"
