#!/usr/bin/env bash
# The control classes on a real X server: e2e_controls_app shows a form with a scroll box (its children reach
# beyond its client area), a label and a button. The test reads key pixels from screenshots, clicks the button and
# the scroll bar with xdotool, closes the window with its close button, and keeps the first screenshot as
# controls_e2e.png in the build folder. Needs DISPLAY pointing at a running X server (Xvfb); skips (77) without one.
set -uo pipefail
app=${1:?usage: controls_e2e.sh path/to/e2e_controls_app [folder for the screenshot]}
out=${2:-.}
. "$(dirname "$0")/e2e_lib.sh"
e2e_begin controls_e2e xdotool import convert identify od
fail() {
  echo "controls_e2e: FAIL: $*"
  e2e_say_how_ended
  [ -f "$tmp/shot.png" ] && cp "$tmp/shot.png" "$out/controls_e2e_failed.png"
  [ -f "$tmp/app.log" ] && sed 's/^/  app: /' "$tmp/app.log"
  exit 1
}

# The form's outer top-left is (100, 80), 538 x 379; its client area starts 4 px right and 23 px down.
ox=100 oy=80 cx=$((100 + 4)) cy=$((80 + 23))
# The scroll box lies at client (16, 16), 497 x 273, inside a 2-px sunken frame; its bars are 16 px wide.
bx=$((cx + 16)) by=$((cy + 16))   # outer top-left on the screen
ix=$((bx + 2)) iy=$((by + 2))     # its client area
vbar=$((ix + 477))                # the vertical bar's left edge (client 477 x 253 with both bars)
hbar=$((iy + 253))                # the horizontal bar's top edge

# The dark pixels (text, glyphs: below 35 % grey) in a rectangle of the last screenshot.
count_dark() { count_ink "$1" "$2" "$3" "$4" dark 35; }
wait_log() {
  for _ in $(seq 1 50); do
    grep -q "$1" "$tmp/app.log" && return 0
    sleep 0.1
  done
  fail "the program never reported \"$1\""
}

"$app" >"$tmp/app.log" 2>&1 &
pid=$!
timeout 20 xdotool search --sync --name '^ControlsE2E$' >/dev/null || fail "the window was never mapped"

# The classic window: caption, frame, face.
expect_pixel $((ox + 150)) $((oy + 10)) '#0A246A' "the active caption"
expect_pixel $((ox + 1)) $((oy + 200)) '#FFFFFF' "the raised window frame (highlight)"
expect_pixel $((cx + 524)) $((cy + 300)) '#D4D0C8' "the form's clBtnFace"
# The scroll box: its sunken frame, its white client area and a child box.
expect_pixel $bx $((by + 100)) '#808080' "the scroll box's sunken frame (shadow)"
expect_pixel $((bx + 1)) $((by + 100)) '#404040' "the sunken frame's inner dark line"
expect_pixel $((ix + 300)) $((iy + 4)) '#FFFFFF' "the scroll box's white client area"
expect_pixel $((ix + 70)) $((iy + 32)) '#FFFF00' "the yellow child box"
expect_pixel $((ix + 20)) $((iy + 20)) '#000000' "the child box's frame"
# Both scroll bars show: their arrow buttons have the 3D face, the corner between them too.
expect_pixel $((vbar + 8)) $((iy + 2)) '#D4D0C8' "the vertical bar's up arrow button"
expect_pixel $((ix + 2)) $((hbar + 8)) '#D4D0C8' "the horizontal bar's left arrow button"
expect_pixel $((vbar + 8)) $((hbar + 8)) '#D4D0C8' "the corner between the bars"
[ "$(count_dark $((vbar + 3)) $((iy + 3)) 10 10)" -gt 0 ] || fail "no arrow glyph on the up button"
# The button: the focused (only tab stop) button's black frame, its raised face and its text.
bux=$((cx + 16)) buy=$((cy + 304))
expect_pixel $bux $buy '#000000' "the focused button's black frame"
expect_pixel $((bux + 1)) $((buy + 1)) '#D4D0C8' "the raised edge's outer light line"
expect_pixel $((bux + 2)) $((buy + 2)) '#FFFFFF' "the raised edge's highlight"
expect_pixel $((bux + 73)) $((buy + 23)) '#404040' "the raised edge's dark bottom-right"
expect_pixel $((bux + 6)) $((buy + 12)) '#D4D0C8' "the button face"
[ "$(count_dark $((bux + 20)) $((buy + 6)) 35 13)" -gt 10 ] || fail "no caption text on the button"
# The label: three lines of dark text on the form's face.
for line in 0 1 2; do
  [ "$(count_dark $((cx + 112)) $((cy + 304 + 13 * line)) 380 13)" -gt 20 ] \
    || fail "label line $((line + 1)) shows no text"
done
cp "$tmp/shot.png" "$out/controls_e2e.png"
echo "ok: screenshot saved as $out/controls_e2e.png"

# A click on the button.
xdotool mousemove $((bux + 37)) $((buy + 12)) click 1
wait_log "^click"
echo "ok: the button was clicked"

# A click in the vertical bar's track below the thumb scrolls a page down, to the end (441 - 253 = 188).
xdotool mousemove $((vbar + 8)) $((hbar - 20)) click 1
wait_log "^scrolled 0 188"
expect_pixel $((ix + 70)) $((iy + 32)) '#FFFFFF' "the yellow box scrolled out of view"
expect_pixel $((ix + 384 - 0 + 50)) $((iy + 400 - 188 + 20)) '#00FFFF' "the aqua box scrolled into view"

# The caption's close button ends the program.
xdotool mousemove $((ox + 524)) $((oy + 13)) click 1
wait_exit 5 || fail "the close button did not end the program"
[ "$status" -eq 0 ] || fail "the program ended with $e2e_ended"
grep -q "^ended" "$tmp/app.log" || fail "Run did not return"
echo "controls_e2e: passed"
