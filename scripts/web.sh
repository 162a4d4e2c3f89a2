#!/usr/bin/env bash
# Builds ZENTAB as a web page into build/web/page and serves it on 127.0.0.1,
# printing the address; `scripts/web.sh build` only builds. Installs what is
# missing first.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
action="${1:-serve}"
if [[ "$action" != "serve" && "$action" != "build" ]]; then
  echo "usage: scripts/web.sh [build]" >&2
  exit 2
fi

bash "$root/scripts/install-deps.sh" --web
# Debian's emscripten finds the packaged acorn through NODE_PATH.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
if [[ ! -f "$root/build/web/CMakeCache.txt" ]]; then
  emcmake cmake -S "$root" -B "$root/build/web" -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$root/build/web" -j"$(nproc)"
page="$root/build/web/page"
if [[ "$action" == "build" ]]; then
  echo "web: the page is in $page"
  exit 0
fi

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
echo "ZENTAB in the browser: http://127.0.0.1:$port/ (Ctrl+C stops the server)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$page"
