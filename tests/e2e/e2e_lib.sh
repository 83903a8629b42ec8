# Sourced by the end-to-end scripts: the common start of a test on a real X server.
# e2e_begin NAME TOOL...: skips (77) without DISPLAY, checks the tools, makes $tmp, and on exit kills the program
# whose pid is in $pid and removes $tmp.
e2e_begin() {
  e2e_name=$1
  shift
  if [ -z "${DISPLAY:-}" ]; then
    echo "$e2e_name: DISPLAY is empty, skipping"
    exit 77
  fi
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "$e2e_name: $tool missing (tools/debian-packages.txt)"; exit 1; }
  done
  tmp=$(mktemp -d)
  pid=
  e2e_helpers=
  trap e2e_cleanup EXIT
}

e2e_cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  local helper
  for helper in $e2e_helpers; do kill "$helper" 2>/dev/null; done
  rm -rf "$tmp"
}

# e2e_xvfb: starts an X server of the script's own (1280 x 1024, black root) on a free display, which the server
# picks itself; sets xvfb_display and xvfb_pid. The clean-up stops it.
e2e_xvfb() {
  rm -f "$tmp/displayfd"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -br 3>"$tmp/displayfd" >>"$tmp/xvfb.log" 2>&1 &
  xvfb_pid=$!
  e2e_helpers="$e2e_helpers $xvfb_pid"
  for _ in $(seq 1 100); do
    [ -s "$tmp/displayfd" ] && break
    sleep 0.05
  done
  xvfb_display=":$(head -1 "$tmp/displayfd")"
  [ "$xvfb_display" != ":" ] || { echo "$e2e_name: Xvfb did not start"; cat "$tmp/xvfb.log"; exit 1; }
}

# e2e_helper PID: a process the clean-up stops (a window manager, say).
e2e_helper() { e2e_helpers="$e2e_helpers $1"; }

# e2e_ended PID SECONDS: waits up to SECONDS (decimals allowed) for a child to end; gives its exit status in
# $ended_status, and fails when it is still running.
e2e_ended() {
  local child=$1 steps
  steps=$(awk -v s="$2" 'BEGIN { print int(s * 20 + 0.5) }')
  for _ in $(seq 1 "$steps"); do
    kill -0 "$child" 2>/dev/null || break
    sleep 0.05
  done
  kill -0 "$child" 2>/dev/null && return 1
  wait "$child"
  ended_status=$?
  return 0
}

# Screenshots and pixels for scripts that define fail(): shot takes one into $tmp/shot.png, pixel X Y gives a
# screen pixel of it as #RRGGBB, expect_pixel X Y COLOUR WHAT waits up to 10 s for the pixel to take the colour.
shot() { import -window root "$tmp/shot.png" 2>/dev/null; }
pixel() { convert "$tmp/shot.png" -crop "1x1+$1+$2" -depth 8 txt:- | grep -o '#[0-9A-Fa-f]\{6\}' | head -1; }
# Waits up to 10 s for a screen pixel to take a colour.
expect_pixel() {
  local x=$1 y=$2 want=$3 what=$4 got=
  for _ in $(seq 1 50); do
    shot && got=$(pixel "$x" "$y")
    [ "${got^^}" = "${want^^}" ] && { echo "ok: $what ($x, $y) is $want"; return 0; }
    sleep 0.2
  done
  fail "$what: pixel ($x, $y) is ${got:-unreadable}, expected $want"
}
