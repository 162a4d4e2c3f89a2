#!/usr/bin/env bash
# Times `zentab calc --sites` side by side with the same computation in
# pandas and numpy (bench/pandas_sites.py), in one run, CSV to CSV:
#   1,000,000 sites: zentab and pandas, RUNS times each, alternating; the
#                    ratio printed is pandas' median time over zentab's
#   10,000,000 sites: zentab once more, for its time per row and peak memory
# and checks that both wrote the same numbers for the first 10,000 sites.
# Goals: at least 10 times faster than pandas for 1,000,000 sites; peak
# memory under 16 MiB for 1,000,000 and 10,000,000 sites alike; time linear in
# rows (time per row for 10,000,000 within 1.3 times that for 1,000,000).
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

# "seconds peak_kib" of a command, its output discarded.
measure() { /usr/bin/time -f '%e %M' "$@" 2>&1 >/dev/null | tail -1; }
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

z_times=() p_times=() z_peaks=()
for ((i = 0; i < runs; i++)); do
  read -r t m < <(measure "$zentab" calc --sites "$work/1m.csv" --output "$work/zentab.csv")
  z_times+=("$t"); z_peaks+=("$m")
  read -r t m < <(measure "$python" "$root/bench/pandas_sites.py" "$work/1m.csv" "$work/pandas.csv")
  p_times+=("$t"); p_peak=$m
done
read -r t10 m10 < <(measure "$zentab" calc --sites "$work/10m.csv" --output "$work/zentab10.csv")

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

z1=$(median "${z_times[@]}")
p1=$(median "${p_times[@]}")
awk -v z="$z1" -v p="$p1" -v zm="$(median "${z_peaks[@]}")" -v pm="$p_peak" -v t10="$t10" -v m10="$m10" 'BEGIN {
  printf "1M sites:  zentab %.2f s, pandas %.2f s: pandas takes %.1f times as long (goal >= 10)\n", z, p, p / z
  printf "10M sites: zentab %.2f s: %.2f times the time per row of 1M (goal <= 1.3, linear)\n", t10, t10 / (10 * z)
  printf "peak memory: zentab %d KiB (1M), %d KiB (10M) (goal < 16384 KiB each); pandas %d KiB (1M)\n", zm, m10, pm
}'
