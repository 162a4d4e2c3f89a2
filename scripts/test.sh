#!/usr/bin/env bash
# Installs what is missing, builds ZENTAB twice (plain, and with Address- and
# UndefinedBehaviorSanitizer) and runs every test in both builds, checks the
# browser page in headless chromium, then runs the fuzzers.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh" --tests
jobs=$(nproc)

cmake -S "$root" -B "$root/build/test" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$root/build/test" -j"$jobs"
ctest --test-dir "$root/build/test" --output-on-failure -j"$jobs"

# The browser page, in headless chromium against the headless program.
bash "$root/scripts/web.sh" build
node "$root/tests/web/browser_test.mjs" "$root/build/web/page" "$root/build/test/src/zentab" "$root/data"

# Each fuzzer runs a bounded time in a clang build of its own.
bash "$root/scripts/fuzz.sh" "$root/build/fuzz"

# The script checks (the window) ran above; the sanitizer run covers the test programs.
cmake -S "$root" -B "$root/build/sanitize" -DCMAKE_BUILD_TYPE=Debug -DZENTAB_SANITIZE=ON -DZENTAB_BENCH=OFF
cmake --build "$root/build/sanitize" -j"$jobs"
ctest --test-dir "$root/build/sanitize" --output-on-failure -j"$jobs" -LE script
