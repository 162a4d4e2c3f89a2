# Shared steps of the fuzz checks, sourced by tests/scripts/fuzz_*.sh after
# they set source_dir and build_dir. Each fuzzer is built with clang in a
# build directory of its own and run for a bounded time; a crash, a sanitizer
# report or a failed check in the fuzzer fails the test.
fuzz_dir=$build_dir/fuzz-build
fuzz_seconds=${ZENTAB_FUZZ_SECONDS:-20}

# build_fuzzer NAME: configures the clang build once and builds NAME_fuzz.
build_fuzzer() {
  local name=$1
  for tool in clang clang++; do
    command -v "$tool" >/dev/null || { echo "fuzz_$name: $tool not found (scripts/install-deps.sh --tests installs it)" >&2; exit 1; }
  done
  mkdir -p "$fuzz_dir"
  # Other fuzz scripts share this build directory and may run at the same
  # time: configuring and building happen under one lock.
  (
    flock 9
    CC=clang CXX=clang++ cmake -S "$source_dir" -B "$fuzz_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DZENTAB_FUZZ=ON -DZENTAB_BENCH=OFF >"$fuzz_dir/configure-$name.log" 2>&1 \
      || { cat "$fuzz_dir/configure-$name.log" >&2; exit 1; }
    cmake --build "$fuzz_dir" --target "${name}_fuzz" -j"$(nproc)"
  ) 9>"$fuzz_dir/.build.lock"
  corpus=$fuzz_dir/${name}_corpus
  mkdir -p "$corpus"
}

# run_fuzzer NAME MAX_LEN: runs NAME_fuzz over its corpus.
run_fuzzer() {
  local name=$1 max_len=$2
  cd "$fuzz_dir"
  "$fuzz_dir/fuzz/${name}_fuzz" -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len="$max_len" -artifact_prefix="$fuzz_dir/${name}_" -print_final_stats=1 "$corpus"
}
