#!/usr/bin/env bash
# Builds the pattern fuzzer (the pattern loader and the catalog reader) with
# clang in a build directory of its own and runs it for a bounded time. A
# crash, a sanitizer report, an index outside the sample arrays or a failed
# check in the fuzzer fails the test.
# Arguments: zentab binary (unused), source directory, build directory.
set -euo pipefail
source_dir=$2
build_dir=$3
fuzz_dir=$build_dir/fuzz-build
seconds=${ZENTAB_FUZZ_SECONDS:-20}

for tool in clang clang++; do
  command -v "$tool" >/dev/null || { echo "fuzz_pattern: $tool not found (scripts/install-deps.sh --tests installs it)" >&2; exit 1; }
done

mkdir -p "$fuzz_dir"
# Other fuzz scripts may share this build directory and run at the same time:
# configuring and building happen under one lock.
(
  flock 9
  CC=clang CXX=clang++ cmake -S "$source_dir" -B "$fuzz_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZENTAB_FUZZ=ON -DZENTAB_BENCH=OFF >"$fuzz_dir/configure-pattern.log" 2>&1 \
    || { cat "$fuzz_dir/configure-pattern.log" >&2; exit 1; }
  cmake --build "$fuzz_dir" --target pattern_fuzz -j"$(nproc)"
) 9>"$fuzz_dir/.build.lock"

# Seeds: the sample files that come with the program, and small files in the
# shapes the loader has to cope with.
corpus=$fuzz_dir/pattern_corpus
mkdir -p "$corpus"
cp "$source_dir"/data/TEMP.DAT "$corpus/seed_catalog"
head -c 3000 "$source_dir"/data/S6ZENTAB.DAT >"$corpus/seed_vertical"
head -c 3000 "$source_dir"/data/S6-512H.860 >"$corpus/seed_horizontal"
header='KRN\r\n860\r\n0\r\n8.5\r\nd\r\nn\r\nV\r\n'
printf "${header}"'  90.0    -3\r\n 180.0    -52\r\n\r\n\r\n' >"$corpus/seed_blank_lines"
printf "${header}"'   0.0    -3\r\n\r\n   0.0    -4' >"$corpus/seed_only_zero_angles"
printf "${header}"'  1E39    -3\r\n  77.0   1E39\r\n 1.5%%    -3\r\n' >"$corpus/seed_bad_numbers"
printf 'KRN\n860\n0\n8.5\nd\nn\nV\n  90.0    -3\n' >"$corpus/seed_line_feeds_only"
printf 'KRN\r860\r0\r8.5\r\0d\rn\n\rV\r\x1a  90.0    -3\r' >"$corpus/seed_nul_and_ctrl_z"
printf 'S3-512V.860\r\nS3-512V.860 \r\nSA.860\r\n860' >"$corpus/seed_short_catalog"
# More samples than the arrays hold.
{ printf "${header}"; for i in $(seq 1 3100); do printf '%d\r' $((i % 360 + 1)); done; } >"$corpus/seed_too_many_samples"

cd "$fuzz_dir"
"$fuzz_dir/fuzz/pattern_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -max_len=65536 -artifact_prefix="$fuzz_dir/pattern_" -print_final_stats=1 "$corpus"
