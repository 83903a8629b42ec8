# Sourced after e2e_lib.sh by the scripts that run the demo on a desktop of their own: a private X server, with or
# without a window manager, and the demo's window on it.

# fail and bad as e2e_lib.sh has them, naming the mode; fail prints the demo's output of every mode run.
mode=
fail() {
  echo "$e2e_name: FAIL ($mode): $*"
  e2e_say_how_ended
  for log in "$tmp"/demo-*.log; do [ -s "$log" ] && { echo "$e2e_name: $log:"; cat "$log"; }; done
  exit 1
}
bad() {
  echo "$e2e_name: FAIL ($mode): $*"
  e2e_say_how_ended
  e2e_failures=$((e2e_failures + 1))
}
# desktop_start MODE PROGRAM: starts an X server (DISPLAY exported) and, for MODE "manager", openbox on it, then the
# program with its output in $tmp/demo-MODE.log; sets $mode, $pid and $wid (the window named Form1).
desktop_start() {
  mode=$1
  e2e_xvfb
  export DISPLAY=$xvfb_display
  if [ "$mode" = manager ]; then
    # 20 s: openbox can take seconds to come up on a machine loaded by a parallel build. One that ended before it
    # took the screen (it has, once, under load) is started again, twice at most; its output is shown if none did.
    local wm_pid tries=0
    openbox >"$tmp/openbox.log" 2>&1 &
    wm_pid=$!
    e2e_helper $wm_pid
    for _ in $(seq 1 400); do
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
      if ! kill -0 "$wm_pid" 2>/dev/null && [ $tries -lt 2 ]; then
        tries=$((tries + 1))
        openbox >>"$tmp/openbox.log" 2>&1 &
        wm_pid=$!
        e2e_helper $wm_pid
      fi
      sleep 0.05
    done
    if ! xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; then
      echo "$e2e_name: openbox's output:"; cat "$tmp/openbox.log"
      fail "openbox did not start (started $((tries + 1)) times)"
    fi
  fi
  "$2" >"$tmp/demo-$mode.log" 2>&1 &
  pid=$!
  wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Form1$' | head -1)
  [ -n "$wid" ] || fail "no window named Form1 appeared within 20 s"
}

# x y width height of the window on the screen.
geometry() {
  xwininfo -id "$wid" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
    /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, w, h }'
}
map_state() { xwininfo -id "$wid" | awk '/Map State/ { print $3 }'; }
