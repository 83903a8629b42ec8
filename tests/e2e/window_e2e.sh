#!/usr/bin/env bash
# The window service on a real X server: opens e2e_window_app, reads its pixels from screenshots, clicks it with
# xdotool, and closes it with Escape. Needs DISPLAY pointing at a running X server (Xvfb); skips (77) without one.
set -uo pipefail
app=${1:?usage: window_e2e.sh path/to/e2e_window_app}
. "$(dirname "$0")/e2e_lib.sh"
e2e_begin window_e2e xdotool import convert identify od
e2e_log=$tmp/app.log

# The window's outer top-left is (100, 80); the client area starts 4 px right and 23 px down.
ox=100 oy=80 cx=$((100 + 4)) cy=$((80 + 23))


"$app" >"$tmp/app.log" 2>&1 &
pid=$!
timeout 20 xdotool search --sync --name '^VelmorinE2E$' >/dev/null || fail "the window was never mapped"

expect_pixel $((cx + 10)) $((cy + 100)) '#FF0000' "left half of the client area"
expect_pixel $((cx + 250)) $((cy + 100)) '#0000FF' "right half of the client area"
expect_pixel $((cx + 20 + 20)) $((cy + 20 + 15)) '#00FF00' "the child window"
expect_pixel $((cx + 20)) $((cy + 20)) '#000000' "the child's 1-px border"
expect_pixel $((ox + 150)) $((oy + 10)) '#0A246A' "the caption bar"

# A click paints a yellow square around the click point.
xdotool mousemove $((cx + 200)) $((cy + 60)) click 1
expect_pixel $((cx + 200)) $((cy + 60)) '#FFFF00' "the square where the click landed"
expect_pixel $((cx + 200 + 8)) $((cy + 60)) '#0000FF' "beside the square"
grep -q "click 200 60" "$tmp/app.log" || fail "the click did not arrive at client (200, 60): $(cat "$tmp/app.log")"

xdotool key Escape
wait_exit 5 || fail "Escape did not close the program"
[ "$status" -eq 0 ] || fail "the program ended with $e2e_ended"
echo "window_e2e: passed"
