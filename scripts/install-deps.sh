#!/usr/bin/env bash
# Installs the Debian packages that ZENTAB needs to build, run and test,
# skipping those already present. Runs as root, or through sudo where it exists.
#   (no option)  the desktop program
#   --web        also the WebAssembly toolchain for the browser page
#   --tests      everything the test command runs, the page and its browser test included
#   --bench      what the bench scripts compare against (matplotlib, pandas and numpy) and measure with
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
option="${1:-}"

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libpng-dev zlib1g-dev libcli11-dev nlohmann-json3-dev
  libgtest-dev libbenchmark-dev
  console-setup-linux help2man
)
if [[ "$option" == "--web" || "$option" == "--tests" ]]; then
  packages+=(emscripten python3)
  # Debian 12's emscripten runs its JavaScript optimizer with acorn but does not depend on it.
  if grep -q '^VERSION_CODENAME=bookworm' /etc/os-release 2>/dev/null; then packages+=(node-acorn); fi
fi
if [[ "$option" == "--bench" ]]; then
  packages+=(python3-matplotlib python3-pandas python3-numpy time)
fi
if [[ "$option" == "--tests" ]]; then
  # The fuzz targets, the window check under a virtual X server (with a small
  # window manager, which fullscreen needs, and xprop to see it running), the
  # peak-memory measurement, and the browser that the page is tested in.
  packages+=(clang libclang-rt-dev xvfb xauth xdotool x11-utils evilwm imagemagick time chromium)
  # The install and package checks: the desktop entry's validator and man.
  packages+=(desktop-file-utils man-db)
  # npm comes with some builds of nodejs; Debian's own is a package of its own.
  command -v npm >/dev/null || packages+=(npm)
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [[ ${#missing[@]} -gt 0 ]]; then
  as_root=()
  if [[ $(id -u) -ne 0 ]]; then
    command -v sudo >/dev/null || { echo "install-deps: run as root to install: ${missing[*]}" >&2; exit 1; }
    as_root=(sudo)
  fi
  echo "install-deps: installing ${missing[*]}"
  "${as_root[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq "${missing[@]}"
fi

if [[ "$option" == "--tests" ]]; then
  # The browser test's driver, at the versions of its committed lock file.
  web_tests="$root/tests/web"
  if ! cmp -s "$web_tests/package-lock.json" "$web_tests/node_modules/.installed-lock.json"; then
    echo "install-deps: installing the browser test's npm packages"
    npm ci --prefix "$web_tests" --no-audit --no-fund --ignore-scripts --loglevel=error
    cp "$web_tests/package-lock.json" "$web_tests/node_modules/.installed-lock.json"
  fi
fi
