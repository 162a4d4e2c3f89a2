#!/usr/bin/env bash
# Builds the number fuzzer (the reader and both number styles) with clang in a
# build directory of its own and runs it for a bounded time. A crash, a
# sanitizer report or a failed check in the fuzzer fails the test.
# Arguments: zentab binary (unused), source directory, build directory.
set -euo pipefail
source_dir=$2
build_dir=$3
fuzz_dir=$build_dir/fuzz-build
seconds=${ZENTAB_FUZZ_SECONDS:-20}

for tool in clang clang++; do
  command -v "$tool" >/dev/null || { echo "fuzz_number: $tool not found (scripts/install-deps.sh --tests installs it)" >&2; exit 1; }
done

mkdir -p "$fuzz_dir"
# Other fuzz scripts may share this build directory and run at the same time:
# configuring and building happen under one lock.
(
  flock 9
  CC=clang CXX=clang++ cmake -S "$source_dir" -B "$fuzz_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZENTAB_FUZZ=ON -DZENTAB_BENCH=OFF >"$fuzz_dir/configure-number.log" 2>&1 \
    || { cat "$fuzz_dir/configure-number.log" >&2; exit 1; }
  cmake --build "$fuzz_dir" --target number_fuzz -j"$(nproc)"
) 9>"$fuzz_dir/.build.lock"

# A few seeds in the shapes the program meets: typed values, file numbers,
# type marks, the "&H" form, and floats whose bytes start the input.
corpus=$fuzz_dir/number_corpus
mkdir -p "$corpus"
seed=0
for text in "  12.5" "1 2 3" "-.5" "1.2.3" "1E3" "1d-3" "007" "&HFF" "&O17" "1.5%" "32767%" \
            "2147483648&" "1E309" "####.##" "###.##" "9999.996" "-12.5"; do
  printf '%s' "$text" >"$corpus/seed$((seed++))"
done
printf '\x00\x00\xc0\x3f####.##' >"$corpus/seed$((seed++))"   # 1.5
printf '\x00\x00\x80\x7f##' >"$corpus/seed$((seed++))"        # infinity
printf '\x4e\x61\x3c\x4b###.##' >"$corpus/seed$((seed++))"    # 12345678

cd "$fuzz_dir"
"$fuzz_dir/fuzz/number_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -max_len=4096 -artifact_prefix="$fuzz_dir/number_" -print_final_stats=1 "$corpus"
