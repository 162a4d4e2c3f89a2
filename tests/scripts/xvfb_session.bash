# Sourced by the window check and the window's idle benchmark: a virtual X
# server with a small window manager, and zentab in a window on it. The caller
# defines fail() and sets $work to a temporary directory.

xvfb_pid=
wm_pid=
zentab_pid=
window=

# Starts Xvfb on a display number of its own, chosen by the server, and the
# window manager, which grants fullscreen.
start_xvfb_session() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  local _
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  [ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$(head -n1 "$work/display")"
  evilwm -snap 0 2>"$work/wm.log" &
  wm_pid=$!
  # A window mapped while the manager is still starting can be taken over
  # half-way, and SDL's focus request on it then fails: wait until it runs.
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
    fail "the window manager did not start: $(cat "$work/wm.log")"
}

# Starts zentab in a folder, waits for its window and puts the pointer on it,
# since the keyboard goes where the pointer is.
open_zentab_window() {  # zentab binary, folder
  (cd "$2" && exec "$1") 2>"$work/zentab.err" &
  zentab_pid=$!
  window=$(timeout 15 xdotool search --sync --onlyvisible --pid "$zentab_pid" 2>/dev/null | head -n1)
  [ -n "$window" ] || fail "no zentab window appeared: $(cat "$work/zentab.err")"
  xdotool mousemove --window "$window" 20 20
  xdotool windowfocus "$window" 2>/dev/null
}

# Waits up to 5 s for the window to take a size; prints the size it has.
window_size_becomes() {  # WIDTHxHEIGHT
  local geometry= _
  for _ in $(seq 50); do
    geometry=$(xdotool getwindowgeometry "$window" | awk '/Geometry:/ { print $2 }')
    [ "$geometry" = "$1" ] && break
    sleep 0.1
  done
  echo "$geometry"
  [ "$geometry" = "$1" ]
}

stop_xvfb_session() {
  [ -n "$zentab_pid" ] && kill "$zentab_pid" 2>/dev/null
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
}
