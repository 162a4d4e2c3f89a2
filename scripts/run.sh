#!/usr/bin/env bash
# Installs what is missing, builds ZENTAB and starts it in a window, in the
# folder of the sample pattern files. Extra arguments go to the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build/release" -DCMAKE_BUILD_TYPE=Release -DZENTAB_BENCH=OFF >/dev/null
cmake --build "$root/build/release" --target zentab -j"$(nproc)"
cd "$root/data"
exec "$root/build/release/src/zentab" "$@"
