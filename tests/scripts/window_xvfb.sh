#!/usr/bin/env bash
# The window backend under a virtual X server: open zentab in a window (and
# only then load the window module), check that it shows the same picture as
# a headless run (the title screen, then after typing keys, then letterboxed
# in a wide window), that the entry caret blinks in the entry's cell and
# nowhere else, that Alt+Enter goes to fullscreen and back without reaching
# the program, then close the window as a window manager would and expect
# exit status 0.
#
# Pictures are compared after shrinking both: the whole picture at 320 x 240
# by RMSE, and blocks the size of a text cell by their largest difference, so
# that scaling leaves no trace but a wrong colour in one cell still shows.
#
# Usage: window_xvfb.sh ZENTAB_BINARY SOURCE_DIR BUILD_DIR
# Needs Xvfb, evilwm, xdotool, ImageMagick (import, convert, compare) and the
# build's close_window helper.

set -u

# The whole check stays under two minutes even when something hangs.
if [ -z "${ZENTAB_XVFB_TIMED:-}" ]; then
  ZENTAB_XVFB_TIMED=1 exec timeout -k 5 100 bash "$0" "$@"
fi

zentab=${1:?zentab binary}
source_dir=${2:?source directory}
build_dir=${3:?build directory}
close_window=$build_dir/tests/close_window
keys=h
rmse_tolerance=0.05   # normalised, whole picture at 320 x 240
block_tolerance=0.13  # normalised peak difference of 80 x 30 cell-sized blocks

fail() {
  echo "window_xvfb: FAIL: $*" >&2
  exit 1
}

for tool in Xvfb evilwm xdotool import convert compare; do
  command -v "$tool" >/dev/null 2>&1 ||
    fail "'$tool' is missing; install xvfb, evilwm, xdotool and imagemagick to run this test"
done
[ -x "$close_window" ] || fail "the helper $close_window is not built (it needs the X11 development files)"

work=$(mktemp -d "${TMPDIR:-/tmp}/zentab-xvfb-XXXXXX") || fail "cannot create a temporary directory"
# shellcheck source=xvfb_session.bash
source "$(dirname "$0")/xvfb_session.bash"
cleanup() {
  stop_xvfb_session
  rm -rf "$work"
}
trap cleanup EXIT

trap 'fail "took longer than 100 s"' TERM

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
reference entry "${keys}xc"

# The cell where the HAAT entry's typing goes: right behind its prompt.
prompt="Enter the HAAT(ft)-or <ENTER> for table:"
read -r caret_row caret_column < <(awk -v p="$prompt" \
  'index($0, p) { print NR, index($0, p) + length(p); exit }' "$work/entry/end.txt")
[ -n "${caret_column:-}" ] || fail "the headless entry screen shows no HAAT prompt"
caret_masked=  # set while the caret's cell is left out of picture comparisons

start_xvfb_session
open_zentab_window "$zentab" "$source_dir/data"

grep -q 'zentab-window' "/proc/$zentab_pid/maps" && grep -q 'libSDL2' "/proc/$zentab_pid/maps" ||
  fail "the window runs without the window module and SDL mapped"

# The caret's cell within a picture of this size: "W H X Y".
caret_cell() {  # picture width, picture height
  awk -v w="$1" -v h="$2" -v r="$caret_row" -v c="$caret_column" \
    'BEGIN { cw = w / 80; ch = h / 30; printf "%d %d %d %d\n", cw, ch, (c - 1) * cw, (r - 1) * ch }'
}

# Prints "RMSE BLOCK" for the window (or a crop of it) against a reference.
difference() {  # reference name, crop geometry or ""
  import -silent -window "$window" "$work/window.png" 2>/dev/null || return 1
  local crop=()
  [ -n "$2" ] && crop=(-crop "$2" +repage)
  convert "$work/window.png" "${crop[@]}" "$work/picture.png" || return 1
  if [ -n "$caret_masked" ]; then
    local w h x y
    read -r w h x y < <(caret_cell $(identify -format '%w %h' "$work/picture.png"))
    convert "$work/picture.png" -fill black -draw "rectangle $x,$y $((x + w - 1)),$((y + h - 1))" \
      "$work/picture.png" || return 1
  fi
  local size
  for size in 320x240 80x30; do
    convert "$work/picture.png" -resize "$size!" -depth 8 "PNG24:$work/window_$size.png" &&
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

xdotool type --delay 40 "$keys"
wait_for_picture typed "" "window after typing '$keys'"

# A wide window shows the picture at 4:3 in the middle, with black bars beside it.
xdotool windowsize "$window" 1200 600
geometry=$(window_size_becomes 1200x600) || fail "the window did not take the size 1200x600 (it is $geometry)"
picture=800x600+200+0
wait_for_picture typed "$picture" "letterboxed picture in a 1200x600 window"
bars=$(convert "$work/window.png" -crop 180x600+0+0 +repage -format '%[fx:maxima.r+maxima.g+maxima.b]' info:)
awk -v b="$bars" 'BEGIN { exit !(b + 0 == 0) }' || fail "the bar left of the picture is not black ($bars)"

# Back to the title, then Calculate range: the HAAT entry waits with its caret.
xdotool type --delay 40 "xc"
caret_masked=1
wait_for_picture entry "$picture" "HAAT entry, outside the caret's cell"

# Captures the window about half a blink apart until two differ; prints the
# box (WxH+X+Y, in the picture) that holds every pixel that differs.
blink_box() {
  local previous= i
  for i in $(seq 10); do
    import -silent -window "$window" "$work/blink$i.png" 2>/dev/null || return 1
    convert "$work/blink$i.png" -crop "$picture" +repage "$work/blink$i.png" || return 1
    if [ -n "$previous" ]; then
      local differing
      differing=$(compare -metric AE "$work/blink$previous.png" "$work/blink$i.png" null: 2>&1)
      if [ "${differing%% *}" != 0 ]; then
        convert "$work/blink$previous.png" "$work/blink$i.png" -compose difference -composite \
          -colorspace gray -threshold 0 -format '%@' info:
        return 0
      fi
    fi
    previous=$i
    sleep 0.2
  done
  return 1
}

# The caret blinks as an underline in its cell while typing inserts, and as a
# block of half the cell or more once Insert switches to overwriting.
check_caret() {  # state, least height, most height (pixels of the 800x600 picture)
  local box
  box=$(blink_box) || fail "the $1 caret does not blink: two captures never differed"
  read -r w h x y < <(caret_cell 800 600)
  echo "$box" | awk -F'[x+]' -v w="$w" -v h="$h" -v x="$x" -v y="$y" -v lo="$2" -v hi="$3" \
    '{ exit !($3 >= x && $3 + $1 <= x + w && $4 >= y && $4 + $2 <= y + h && $2 >= lo && $2 <= hi) }' ||
    fail "the $1 caret changes the box $box, not $2 to $3 rows inside the cell ${w}x${h}+${x}+${y}"
  echo "window_xvfb: the $1 caret blinks inside its cell at row $caret_row, column $caret_column ($box)"
}
check_caret inserting 1 4
xdotool key Insert
check_caret overwriting 8 12

# Alt+Enter: fullscreen at twice 640 x 480 on the 1280 x 1024 screen, and back.
xdotool key alt+Return
geometry=$(window_size_becomes 1280x1024) || fail "Alt+Enter did not make the window fullscreen (it is $geometry)"
wait_for_picture entry 1280x960+0+32 "fullscreen picture at twice 640x480"
xdotool key alt+Return
geometry=$(window_size_becomes 1200x600) || fail "a second Alt+Enter did not restore 1200x600 (it is $geometry)"
# Had Enter reached the program, the empty HAAT would have led to the heights table.
wait_for_picture entry "$picture" "HAAT entry after leaving fullscreen, nothing typed"

"$close_window" "$window" || fail "could not ask the window to close"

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
