#!/usr/bin/env bash
# Times `zentab calc --sites` side by side with the same computation in
# pandas and numpy (bench/pandas_sites.py), in one run, CSV to CSV:
#   1,000,000 sites: zentab and pandas, RUNS times each, alternating, each
#                    writing its CSV file; the ratio printed is pandas' median
#                    time over zentab's (wall clock, and CPU time beside it)
#   1,000,000 and 10,000,000 sites: zentab with its output to /dev/null, so
#                    that the disk's write-back does not count, for its CPU
#                    time per row and its peak memory
# and checks that both wrote the same numbers for the first 10,000 sites.
# Goals: at least 10 times faster than pandas for 1,000,000 sites; peak
# memory under 16 MiB for 1,000,000 and 10,000,000 sites alike; time linear in
# rows (CPU time per row for 10,000,000 within 1.3 times that for 1,000,000).
#
# Usage: bench/sites_bench.sh [ZENTAB_BINARY] [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
zentab=$(realpath "${1:-$root/build/test/src/zentab}")
runs=${2:-3}
bash "$root/scripts/install-deps.sh" --bench
python=/usr/bin/python3  # Debian's, which has python3-pandas

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Sites over the entry panel's ranges, the same every run.
make_sites() {
  awk -v n="$1" 'BEGIN {
    srand(21); print "site,haat,beamwidth,tilt"
    for (i = 1; i <= n; i++)
      printf "s%d,%d,%.1f,%.1f\n", i, 50 + int(rand() * 4950), 3 + int(rand() * 150) / 10, -int(rand() * 150) / 10
  }' >"$2"
}
make_sites 1000000 "$work/1m.csv"
make_sites 10000000 "$work/10m.csv"

# "seconds cpu_seconds peak_kib" of a command, its output discarded.
measure() { /usr/bin/time -f '%e %U %S %M' "$@" 2>&1 >/dev/null | tail -1 | awk '{ print $1, $2 + $3, $4 }'; }
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

z_times=() z_cpus=() p_times=() p_cpus=()
for ((i = 0; i < runs; i++)); do
  read -r t c m < <(measure "$zentab" calc --sites "$work/1m.csv" --output "$work/zentab.csv")
  z_times+=("$t"); z_cpus+=("$c")
  read -r t c m < <(measure "$python" "$root/bench/pandas_sites.py" "$work/1m.csv" "$work/pandas.csv")
  p_times+=("$t"); p_cpus+=("$c"); p_peak=$m
done
read -r t1 c1 m1 < <(measure "$zentab" calc --sites "$work/1m.csv")
read -r t10 c10 m10 < <(measure "$zentab" calc --sites "$work/10m.csv")

"$python" - "$work/zentab.csv" "$work/pandas.csv" <<'PY'
import sys, itertools, csv
import numpy as np
with open(sys.argv[1]) as a, open(sys.argv[2]) as b:
    ra, rb = csv.reader(a), csv.reader(b)
    head_a, head_b = next(ra), next(rb)
    assert head_a == head_b, (head_a, head_b)
    for row_a, row_b in itertools.islice(zip(ra, rb), 10000):
        for name, x, y in zip(head_a, row_a, row_b):
            if name in ("site", "upper_ray_above_horizon") or x == y == "":
                assert x == y, (name, x, y)
            else:
                assert np.float32(x) == np.float32(y), (row_a[0], name, x, y)
print("check: the first 10000 sites agree field for field")
PY

awk -v z="$(median "${z_times[@]}")" -v p="$(median "${p_times[@]}")" -v zc="$(median "${z_cpus[@]}")" \
    -v pc="$(median "${p_cpus[@]}")" -v pm="$p_peak" -v c1="$c1" -v m1="$m1" -v c10="$c10" -v m10="$m10" 'BEGIN {
  printf "1M sites to CSV: zentab %.2f s (CPU %.2f s), pandas %.2f s (CPU %.2f s): pandas takes %.1f times as long (CPU %.1f) (goal >= 10)\n", z, zc, p, pc, p / z, pc / zc
  printf "linear: CPU %.2f s for 1M, %.2f s for 10M: %.2f times the time per row (goal <= 1.3)\n", c1, c10, c10 / (10 * c1)
  printf "peak memory: zentab %d KiB (1M), %d KiB (10M) (goal < 16384 KiB each); pandas %d KiB (1M)\n", m1, m10, pm
}'
