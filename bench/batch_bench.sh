#!/usr/bin/env bash
# Times the batch commands side by side with what they replace, in one run:
#   zentab plot S6-512V.860 --output x.png  against  the same plot in matplotlib
#   zentab calc ... --format json            against  /bin/true (a process that does nothing)
# Each pair runs RUNS times, one right after the other; the ratio printed is
# the median of the paired ratios. Peak memory (maximum resident set) of each
# zentab command is measured once with GNU time.
# Goals: plot at least 50 times faster than matplotlib, calc within 3 times of
# /bin/true, peak memory of both under 8 MiB.
#
# Usage: bench/batch_bench.sh [ZENTAB_BINARY] [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
zentab=$(realpath "${1:-$root/build/test/src/zentab}")
runs=${2:-21}
bash "$root/scripts/install-deps.sh" --bench
python=/usr/bin/python3  # Debian's, which has python3-matplotlib

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$root/data"

# Wall time of one command in microseconds, output discarded.
micros() {
  local start=$EPOCHREALTIME
  "$@" >/dev/null
  local end=$EPOCHREALTIME
  echo $(( (${end/./} - ${start/./}) ))
}

# Median of the ratios b/a over paired runs of two commands (given as two
# strings to eval), printed with the medians of each side.
paired() {
  local a=$1 b=$2 ratios=() times_a=() times_b=()
  for ((i = 0; i < runs; i++)); do
    local ta tb
    ta=$(eval "micros $a")
    tb=$(eval "micros $b")
    times_a+=("$ta")
    times_b+=("$tb")
    ratios+=("$(awk -v a="$ta" -v b="$tb" 'BEGIN { printf "%.4f", b / a }')")
  done
  median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
  echo "$(median "${times_a[@]}") $(median "${times_b[@]}") $(median "${ratios[@]}")"
}

peak_kib() { /usr/bin/time -f '%M' "$@" 2>&1 >/dev/null | tail -1; }

calc=("$zentab" calc --haat 1000 --beamwidth 7 --tilt -8 --format json)
plot_args="'$zentab' plot S6-512V.860 --output '$work/zentab.png'"
matplotlib_args="$python '$root/bench/matplotlib_plot.py' S6-512V.860 '$work/matplotlib.png'"

"$zentab" plot S6-512V.860 --output "$work/zentab.png"  # warm the caches once
read -r plot_us mpl_us plot_ratio <<<"$(paired "$plot_args" "$matplotlib_args")"
read -r true_us calc_us calc_ratio <<<"$(paired "/bin/true" "$(printf '%q ' "${calc[@]}")")"

plot_kib=$(peak_kib "$zentab" plot S6-512V.860 --output "$work/zentab.png")
calc_kib=$(peak_kib "${calc[@]}")

printf 'plot:  zentab %6d us, matplotlib %8d us: matplotlib takes %.1f times as long (goal >= 50)\n' \
  "$plot_us" "$mpl_us" "$plot_ratio"
printf 'calc:  zentab %6d us, /bin/true  %8d us: zentab takes %.2f times as long (goal <= 3)\n' \
  "$calc_us" "$true_us" "$calc_ratio"
printf 'peak memory: plot %d KiB, calc %d KiB (goal < 8192 KiB each)\n' "$plot_kib" "$calc_kib"
