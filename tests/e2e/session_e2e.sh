#!/usr/bin/env bash
# The program and its session: SIGINT and SIGTERM end the demo with exit status 0 within a second; without a
# display it says so and ends with status 1; an unknown VELMORIN_DISPLAY is an error naming the valid ones; on the
# headless display with nothing to wait for it ends with one error; the X server ending under it ends it with
# status 1 within a second; a program whose built-in form description is broken reports that once (box and stderr)
# and ends with status 1.
# Usage: session_e2e.sh path/to/velmorin-demo path/to/e2e_broken_form_app
set -uo pipefail
demo=${1:?usage: session_e2e.sh path/to/velmorin-demo path/to/e2e_broken_form_app}
broken=${2:?usage: session_e2e.sh path/to/velmorin-demo path/to/e2e_broken_form_app}
. "$(dirname "$0")/e2e_lib.sh"
e2e_begin session_e2e xdotool xwininfo Xvfb
e2e_log=$tmp/out.log
# Each case writes the program's output anew: a failed check shows it at once.
bad() {
  echo "$e2e_name: FAIL: $*"
  e2e_show_log
  e2e_failures=$((e2e_failures + 1))
}
ok() { echo "ok: $*"; }

# Starts the demo on the display (SIGINT at its default action: a shell gives background jobs SIGINT ignored) and
# waits for its window.
start_demo() {
  env --default-signal=INT "$demo" >"$tmp/out.log" 2>&1 &
  pid=$!
  timeout 20 xdotool search --sync --onlyvisible --name '^Form1$' >/dev/null || fail "no Form1 window within 20 s"
}

# ---- Signals: the main form closes as its close button closes it.
for sig in INT TERM; do
  start_demo
  kill -s "$sig" "$pid"
  if wait_exit 1; then
    [ "$status" -eq 0 ] && ok "SIG$sig ended the demo within a second, status 0" ||
      bad "SIG$sig: the demo ended with $e2e_ended"
  else
    bad "SIG$sig: the demo still runs a second later"
    kill -9 "$pid"
  fi
  pid=
done

# ---- No display.
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 10 "$demo" >"$tmp/out.log" 2>&1
status=$?
[ "$status" -eq 1 ] && grep -q "cannot open the display: " "$tmp/out.log" &&
  ok "without a display: status 1 and \"$(head -1 "$tmp/out.log")\"" || bad "without a display: status $status"
[ "$(wc -l <"$tmp/out.log")" -eq 1 ] || bad "without a display the program wrote $(wc -l <"$tmp/out.log") lines"

# ---- An unknown display kind.
VELMORIN_DISPLAY=x12 timeout 10 "$demo" >"$tmp/out.log" 2>&1
status=$?
[ "$status" -eq 1 ] && grep -q '"sdl"' "$tmp/out.log" && grep -q '"headless"' "$tmp/out.log" &&
  ok "VELMORIN_DISPLAY=x12: status 1, \"$(head -1 "$tmp/out.log")\"" || bad "VELMORIN_DISPLAY=x12: status $status"

# ---- The headless display has no input to wait for: one error, not one per message.
VELMORIN_DISPLAY=headless timeout 10 "$demo" >"$tmp/out.log" 2>&1
status=$?
lines=$(wc -l <"$tmp/out.log")
[ "$status" -eq 1 ] && [ "$lines" -eq 1 ] && ok "headless with nothing to wait for: status 1, \"$(cat "$tmp/out.log")\"" ||
  bad "headless with nothing to wait for: status $status, $lines lines"

# ---- The X server ends under the running demo.
display=$DISPLAY
e2e_xvfb
DISPLAY=$xvfb_display start_demo
kill "$xvfb_pid"
if wait_exit 1; then
  [ "$status" -eq 1 ] && grep -q "lost the connection to the display" "$tmp/out.log" &&
    ok "the X server ended: status 1 within a second, \"$(head -1 "$tmp/out.log")\"" ||
    bad "the X server ended: the demo ended with $e2e_ended"
else
  bad "the demo still runs a second after its X server ended"
  kill -9 "$pid"
fi
pid=
export DISPLAY=$display

# ---- A broken built-in form description: the error box and one line on stderr, then status 1.
"$broken" >"$tmp/out.log" 2>&1 &
pid=$!
name=$(basename "$broken")
box=$(timeout 20 xdotool search --sync --onlyvisible --name "^$name\$" | head -1)
[ -n "$box" ] && ok "the error box appeared" || bad "no error box titled $name"
grep -q "^$name: Error reading BrokenForm.Widht: Property Widht does not exist$" "$tmp/out.log" &&
  ok "the error is on stderr: $(cat "$tmp/out.log")" || bad "the reading error is not on stderr"
# Answered with its caption's close button (16 x 14, 2 px inside the 3-px border at the right end).
if [ -n "$box" ]; then
  read -r bx by bw < <(xwininfo -id "$box" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
    /Width:/ { w = $2 } END { print x, y, w }')
  xdotool mousemove $((bx + bw - 3 - 2 - 8)) $((by + 3 + 2 + 7)) click 1
fi
if wait_exit 5; then
  [ "$status" -eq 1 ] && ok "the broken program ended with status 1" || bad "broken program: it ended with $e2e_ended"
else
  bad "the broken program still runs after its error box was answered"
  kill -9 "$pid"
fi
pid=
[ "$(grep -c . "$tmp/out.log")" -eq 1 ] || bad "the error was reported $(grep -c . "$tmp/out.log") times"

e2e_finish
