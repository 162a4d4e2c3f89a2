#!/usr/bin/env bash
# Builds every libFuzzer target of fuzz/ with clang in a build tree of its own
# and runs each for a bounded time (ZENTAB_FUZZ_SECONDS, 20 by default). A
# crash, a sanitizer report or a failed check in a fuzzer fails the script.
# fuzz/seeds/NAME.sh, when there is one, writes NAME's starting corpus and may
# set max_len. Usage: scripts/fuzz.sh [BUILD_DIR]
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
fuzz_dir=${1:-$source_dir/build/fuzz}
fuzz_seconds=${ZENTAB_FUZZ_SECONDS:-20}

for tool in clang clang++; do
  command -v "$tool" >/dev/null || { echo "fuzz: $tool not found (scripts/install-deps.sh --tests installs it)" >&2; exit 1; }
done

mkdir -p "$fuzz_dir"
CC=clang CXX=clang++ cmake -S "$source_dir" -B "$fuzz_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZENTAB_FUZZ=ON -DZENTAB_BENCH=OFF >"$fuzz_dir/configure.log" 2>&1 \
  || { cat "$fuzz_dir/configure.log" >&2; exit 1; }

names=()
for source in "$source_dir"/fuzz/*_fuzz.cpp; do
  name=$(basename "$source" _fuzz.cpp)
  names+=("$name")
  cmake --build "$fuzz_dir" --target "${name}_fuzz" -j"$(nproc)"
done

for name in "${names[@]}"; do
  corpus=$fuzz_dir/${name}_corpus
  mkdir -p "$corpus"
  max_len=4096
  seeds=$source_dir/fuzz/seeds/$name.sh
  # shellcheck source=/dev/null
  if [[ -f $seeds ]]; then source "$seeds"; fi
  echo "fuzz: $name for ${fuzz_seconds} s"
  (cd "$fuzz_dir" && "$fuzz_dir/fuzz/${name}_fuzz" -max_total_time="$fuzz_seconds" -timeout=10 \
    -rss_limit_mb=2048 -max_len="$max_len" -artifact_prefix="$fuzz_dir/${name}_" -print_final_stats=1 "$corpus")
done
