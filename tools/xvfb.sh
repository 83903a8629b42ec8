# Sourced: a private Xvfb for the tests.
# start_xvfb: starts one on a display the server picks itself, exports DISPLAY, and stops it when the shell exits.
# xvfb_launch DIR [Xvfb options...]: the start itself, for scripts that run servers of their own: Xvfb -displayfd
# (the server takes the lowest free display and names it once it accepts clients, so two runs on one machine never
# share a server), then a check that it answers a client (xdpyinfo). Sets xvfb_display (":N") and xvfb_pid; the
# server's output goes to DIR/xvfb.log. Gives false, after printing that log, when the server ends, names no
# display within 10 s or does not answer; the caller stops the server (kill $xvfb_pid) in every case.
. "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/on_exit.sh"

xvfb_launch() {
  local dir=$1 n=
  shift
  rm -f "$dir/xvfb.display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp "$@" 3>"$dir/xvfb.display" >>"$dir/xvfb.log" 2>&1 &
  xvfb_pid=$!
  xvfb_display=
  for _ in $(seq 1 200); do
    # The number is written with its newline once the server is ready: a line without one is still being written.
    if [ "$(tail -c 1 "$dir/xvfb.display" 2>/dev/null | od -An -c | tr -d ' ')" = '\n' ]; then
      n=$(head -1 "$dir/xvfb.display")
      break
    fi
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.05
  done
  if [[ ! $n =~ ^[0-9]+$ ]]; then
    local state=ended
    kill -0 "$xvfb_pid" 2>/dev/null && state="still runs"
    echo "xvfb.sh: Xvfb named no display (it $state)" >&2
    cat "$dir/xvfb.log" >&2
    return 1
  fi
  local answered=
  for _ in $(seq 1 50); do
    xdpyinfo -display ":$n" >/dev/null 2>&1 && { answered=1; break; }
    sleep 0.1
  done
  if [ -z "$answered" ]; then
    echo "xvfb.sh: Xvfb on :$n does not answer (xdpyinfo)" >&2
    cat "$dir/xvfb.log" >&2
    return 1
  fi
  xvfb_display=":$n"
}

start_xvfb() {
  XVFB_DIR=$(mktemp -d /tmp/velmorin-xvfb.XXXXXX)
  on_exit 'kill $XVFB_PID 2>/dev/null; wait $XVFB_PID 2>/dev/null; rm -rf "$XVFB_DIR"'
  local rc=0
  xvfb_launch "$XVFB_DIR" || rc=$?
  XVFB_PID=$xvfb_pid
  [ $rc -eq 0 ] || return 1
  export DISPLAY=$xvfb_display
  echo "xvfb.sh: Xvfb $XVFB_PID on $DISPLAY answers"
}
