#!/usr/bin/env bash
# The window backend under a virtual X server: open zentab in a window, check
# that it shows the same picture as a headless run (the title screen, then
# after typing keys, then letterboxed in a wide window), then close the window
# as a window manager would and expect exit status 0.
#
# Pictures are compared after shrinking both: the whole picture at 320 x 240
# by RMSE, and blocks the size of a text cell by their largest difference, so
# that scaling leaves no trace but a wrong colour in one cell still shows.
#
# Usage: window_xvfb.sh ZENTAB_BINARY SOURCE_DIR BUILD_DIR
# Needs Xvfb, xdotool, ImageMagick (import, convert, compare) and a C compiler with X11 headers.

set -u

# The whole check stays under a minute even when something hangs.
if [ -z "${ZENTAB_XVFB_TIMED:-}" ]; then
  ZENTAB_XVFB_TIMED=1 exec timeout -k 5 50 bash "$0" "$@"
fi

zentab=${1:?zentab binary}
source_dir=${2:?source directory}
keys=h
rmse_tolerance=0.05   # normalised, whole picture at 320 x 240
block_tolerance=0.13  # normalised peak difference of 80 x 30 cell-sized blocks

fail() {
  echo "window_xvfb: FAIL: $*" >&2
  exit 1
}

for tool in Xvfb xdotool import convert compare "${CC:-cc}"; do
  command -v "$tool" >/dev/null 2>&1 ||
    fail "'$tool' is missing; install xvfb, xdotool and imagemagick (and build-essential) to run this test"
done

work=$(mktemp -d "${TMPDIR:-/tmp}/zentab-xvfb-XXXXXX") || fail "cannot create a temporary directory"
xvfb_pid=
zentab_pid=
cleanup() {
  [ -n "$zentab_pid" ] && kill "$zentab_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

trap 'fail "took longer than 50 s"' TERM

# The reference pictures: the same keys, headless.
reference() {  # name, keys
  mkdir "$work/$1"
  (cd "$source_dir/data" && "$zentab" --headless --keys "$2" --snapshots "$work/$1") 2>"$work/$1.err"
  local status=$?
  [ "$status" -eq 3 ] || fail "headless run of '$2' ended with status $status, expected 3: $(cat "$work/$1.err")"
  [ -s "$work/$1/end.png" ] || fail "headless run of '$2' wrote no end.png"
}
reference title ""
reference typed "$keys"

# A display number of its own, chosen by the server.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n1 "$work/display")"

(cd "$source_dir/data" && SDL_VIDEODRIVER=x11 exec "$zentab") 2>"$work/zentab.err" &
zentab_pid=$!

window=$(timeout 15 xdotool search --sync --onlyvisible --pid "$zentab_pid" 2>/dev/null | head -n1)
[ -n "$window" ] || fail "no zentab window appeared: $(cat "$work/zentab.err")"

# Prints "RMSE BLOCK" for the window (or a crop of it) against a reference.
difference() {  # reference name, crop geometry or ""
  import -silent -window "$window" "$work/window.png" 2>/dev/null || return 1
  local crop=()
  [ -n "$2" ] && crop=(-crop "$2" +repage)
  local size
  for size in 320x240 80x30; do
    convert "$work/window.png" "${crop[@]}" -resize "$size!" -depth 8 "PNG24:$work/window_$size.png" &&
      convert "$work/$1/end.png" -resize "$size!" -depth 8 "PNG24:$work/reference_$size.png" || return 1
  done
  local rmse block
  rmse=$(compare -metric RMSE "$work/window_320x240.png" "$work/reference_320x240.png" null: 2>&1 |
    sed -n 's/.*(\([0-9.e+-]*\)).*/\1/p')
  block=$(compare -metric PAE "$work/window_80x30.png" "$work/reference_80x30.png" null: 2>&1 |
    sed -n 's/.*(\([0-9.e+-]*\)).*/\1/p')
  echo "$rmse $block"
}

within_tolerance() {  # "RMSE BLOCK"
  echo "$1" | awk -v r="$rmse_tolerance" -v b="$block_tolerance" \
    '{ exit !(NF == 2 && $1 + 0 <= r + 0 && $2 + 0 <= b + 0) }'
}

# Waits up to 10 s until the window shows the reference picture.
wait_for_picture() {  # reference name, crop geometry or "", what
  local diff=
  local deadline=$((SECONDS + 10))
  while [ "$SECONDS" -lt "$deadline" ]; do
    diff=$(difference "$1" "$2")
    within_tolerance "$diff" && { echo "window_xvfb: $3 matches (RMSE, block: $diff)"; return 0; }
    sleep 0.2
  done
  fail "$3 differs from the headless picture" \
    "(RMSE, block: ${diff:-unknown}; tolerances $rmse_tolerance, $block_tolerance)"
}

# The title screen comes after the three-second banner.
wait_for_picture title "" "title screen"

# Without a window manager the keyboard goes where the pointer is.
xdotool mousemove --window "$window" 20 20
xdotool windowfocus "$window" 2>/dev/null
xdotool type --delay 40 "$keys"
wait_for_picture typed "" "window after typing '$keys'"

# A wide window shows the picture at 4:3 in the middle, with black bars beside it.
xdotool windowsize "$window" 1200 600
for _ in $(seq 50); do
  geometry=$(xdotool getwindowgeometry "$window" | awk '/Geometry:/ { print $2 }')
  [ "$geometry" = "1200x600" ] && break
  sleep 0.1
done
[ "$geometry" = "1200x600" ] || fail "the window did not take the size 1200x600 (it is $geometry)"
wait_for_picture typed "800x600+200+0" "letterboxed picture in a 1200x600 window"
bars=$(convert "$work/window.png" -crop 180x600+0+0 +repage -format '%[fx:maxima.r+maxima.g+maxima.b]' info:)
awk -v b="$bars" 'BEGIN { exit !(b + 0 == 0) }' || fail "the bar left of the picture is not black ($bars)"

# Close the window the way a window manager asks a client to: a
# WM_DELETE_WINDOW message (X11 headers come with SDL's development files).
cat >"$work/close_window.c" <<'CLOSER'
#include <X11/Xlib.h>
#include <stdlib.h>

int main(int argc, char** argv) {
  Display* display = XOpenDisplay(NULL);
  if (display == NULL || argc != 2) return 1;
  XEvent event = {0};
  event.xclient.type = ClientMessage;
  event.xclient.window = (Window)strtoul(argv[1], NULL, 10);
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
  XCloseDisplay(display);
  return 0;
}
CLOSER
"${CC:-cc}" -o "$work/close_window" "$work/close_window.c" -lX11 2>"$work/cc.err" ||
  fail "cannot build the window closer: $(cat "$work/cc.err")"
"$work/close_window" "$window" || fail "could not ask the window to close"

for _ in $(seq 100); do
  kill -0 "$zentab_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$zentab_pid" 2>/dev/null && fail "zentab still runs 10 s after its window was closed"
wait "$zentab_pid"
status=$?
zentab_pid=
[ "$status" -eq 0 ] ||
  fail "closing the window ended zentab with status $status, expected 0: $(cat "$work/zentab.err")"

echo "window_xvfb: PASS"
