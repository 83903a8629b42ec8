# Sourced: starts a private Xvfb on a free display, exports DISPLAY, and stops it when the shell exits.
. "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/on_exit.sh"
start_xvfb() {
  local n=91
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/tmp/velmorin-xvfb-$n.log 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 1 100); do
    [ -e "/tmp/.X11-unix/X$n" ] && break
    sleep 0.05
  done
  export DISPLAY=":$n"
  on_exit 'kill $XVFB_PID 2>/dev/null; wait $XVFB_PID 2>/dev/null'
}
