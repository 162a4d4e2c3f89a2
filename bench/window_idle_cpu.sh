#!/usr/bin/env bash
# The window's CPU use while it waits for a key with nothing changing, under
# a virtual X server: 20 s on the title screen, then 20 s on the HAAT entry,
# where the caret blinks. Prints each as a percentage of one core against the
# goal of 0.3 %.
#
# Usage: window_idle_cpu.sh ZENTAB_BINARY SOURCE_DIR [SECONDS]
# Needs Xvfb, evilwm and xdotool.

set -u
zentab=$(realpath "${1:?zentab binary}")
source_dir=$(realpath "${2:?source directory}")
seconds=${3:-20}
goal_percent=0.3

fail() {
  echo "window_idle_cpu: $*" >&2
  exit 1
}

work=$(mktemp -d "${TMPDIR:-/tmp}/zentab-idle-XXXXXX") || fail "cannot create a temporary directory"
source "$source_dir/tests/scripts/xvfb_session.bash"
trap 'stop_xvfb_session; rm -rf "$work"' EXIT

# User and system CPU time of the zentab process so far, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$zentab_pid/stat"; }

measure() {  # what
  local before after
  before=$(cpu_ticks)
  sleep "$seconds"
  after=$(cpu_ticks)
  awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" -v s="$seconds" -v goal="$goal_percent" -v what="$1" \
    'BEGIN { p = 100 * t / hz / s; printf "%-28s %6.2f %% of a core over %d s (goal under %.1f %%: %s)\n",
             what, p, s, goal, p < goal ? "met" : "NOT met" }'
}

start_xvfb_session
open_zentab_window "$zentab" "$source_dir/data"
sleep 5  # past the three-second banner
measure "title screen, waiting"
xdotool type --delay 40 c
sleep 2
measure "HAAT entry, caret blinking"
