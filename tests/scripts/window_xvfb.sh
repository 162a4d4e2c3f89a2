#!/usr/bin/env bash
# The window backend under a virtual X server: open zentab in a window, type
# keys, check that the window shows the same picture as a headless run of the
# same keys (also after a resize to a wide window, letterboxed), then close
# the window as a window manager would and expect exit status 0.
#
# Usage: window_xvfb.sh ZENTAB_BINARY SOURCE_DIR BUILD_DIR
# Needs Xvfb, xdotool, ImageMagick (import, convert, compare) and python3.

set -u

zentab=${1:?zentab binary}
source_dir=${2:?source directory}
keys=h
tolerance=0.06  # normalised RMSE of the pictures, both shrunk to 320 x 240

fail() {
  echo "window_xvfb: FAIL: $*" >&2
  exit 1
}

for tool in Xvfb xdotool import convert compare python3 timeout; do
  command -v "$tool" >/dev/null 2>&1 ||
    fail "'$tool' is missing; install xvfb, xdotool, imagemagick and python3 to run this test"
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

# The whole check stays well under a minute even when something hangs.
( sleep 55 && echo "window_xvfb: FAIL: took longer than 55 s" >&2 && kill -TERM $$ ) 2>/dev/null &
watchdog_pid=$!
trap 'kill $watchdog_pid 2>/dev/null; cleanup' EXIT

# The reference picture: the same keys, headless.
mkdir "$work/headless"
(cd "$source_dir/data" && "$zentab" --headless --keys "$keys" --snapshots "$work/headless") 2>"$work/headless.err"
status=$?
[ "$status" -eq 3 ] || fail "headless run ended with status $status, expected 3: $(cat "$work/headless.err")"
[ -s "$work/headless/end.png" ] || fail "headless run wrote no end.png"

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

# Without a window manager the keyboard goes where the pointer is.
xdotool mousemove --window "$window" 20 20
xdotool windowfocus "$window" 2>/dev/null
xdotool type --delay 40 "$keys"

shrink() {  # picture, crop geometry or "", output
  if [ -n "$2" ]; then
    convert "$1" -crop "$2" +repage -resize '320x240!' -depth 8 "PNG24:$3"
  else
    convert "$1" -resize '320x240!' -depth 8 "PNG24:$3"
  fi
}

# Normalised RMSE between the window (optionally a crop of it) and the reference.
difference() {  # crop geometry or ""
  import -silent -window "$window" "$work/window.png" 2>/dev/null || return 1
  shrink "$work/window.png" "$1" "$work/window_small.png" || return 1
  compare -metric RMSE "$work/window_small.png" "$work/reference_small.png" null: 2>&1 |
    sed -n 's/.*(\([0-9.e+-]*\)).*/\1/p'
}

within_tolerance() {
  awk -v d="$1" -v t="$tolerance" 'BEGIN { exit !(d != "" && d + 0 <= t + 0) }'
}

# Waits until the window shows the reference picture.
wait_for_picture() {  # crop geometry or "", what
  local diff=
  for _ in $(seq 50); do
    diff=$(difference "$1")
    within_tolerance "$diff" && { echo "window_xvfb: $2 matches (RMSE $diff)"; return 0; }
    sleep 0.2
  done
  fail "$2 differs from the headless picture (RMSE ${diff:-unknown}, tolerance $tolerance)"
}

shrink "$work/headless/end.png" "" "$work/reference_small.png" || fail "cannot shrink the reference"
wait_for_picture "" "window after typing '$keys'"

# A wide window shows the picture at 4:3 in the middle, with black bars beside it.
xdotool windowsize "$window" 1200 600
for _ in $(seq 50); do
  geometry=$(xwininfo -id "$window" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')
  [ "$geometry" = "1200x600" ] && break
  sleep 0.1
done
[ "$geometry" = "1200x600" ] || fail "the window did not take the size 1200x600 (it is $geometry)"
wait_for_picture "800x600+200+0" "letterboxed picture in a 1200x600 window"
bars=$(convert "$work/window.png" -crop 180x600+0+0 +repage -format '%[fx:maxima.r+maxima.g+maxima.b]' info:)
awk -v b="$bars" 'BEGIN { exit !(b + 0 == 0) }' || fail "the bar left of the picture is not black ($bars)"

# Close the window the way a window manager asks a client to.
python3 - "$window" <<'PYTHON' || fail "could not ask the window to close"
import ctypes, sys
x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]

class Event(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]

display = x11.XOpenDisplay(None)
if not display:
    sys.exit(1)
window = int(sys.argv[1])
event = Event()
event.xclient.type = 33  # ClientMessage
event.xclient.window = window
event.xclient.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
event.xclient.format = 32
event.xclient.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
x11.XSendEvent(display, window, 0, 0, ctypes.byref(event))
x11.XFlush(display)
x11.XCloseDisplay(display)
PYTHON

for _ in $(seq 100); do
  kill -0 "$zentab_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$zentab_pid" 2>/dev/null && fail "zentab still runs 10 s after its window was closed"
wait "$zentab_pid"
status=$?
zentab_pid=
[ "$status" -eq 0 ] || fail "closing the window ended zentab with status $status, expected 0: $(cat "$work/zentab.err")"

echo "window_xvfb: PASS"
