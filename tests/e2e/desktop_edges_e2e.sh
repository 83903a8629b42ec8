#!/usr/bin/env bash
# The demo at the edges of the desktop, on a private X server without and with a window manager (openbox): the
# horizontal wheel (X buttons 7 and 6) scrolls the place under the pointer sideways by three lines a notch; the
# sizing cursors at the four corners are the classic diagonal double arrows (alike at opposite corners, the hot
# spot in the middle, none of them the side arrow); and the window destroyed by another client (`xdotool
# windowclose`) ends the program as a close does: exit status 0 and nothing on stderr (no X error).
# Usage: desktop_edges_e2e.sh path/to/velmorin-demo path/to/e2e_cursor_probe
set -uo pipefail
demo=${1:?usage: desktop_edges_e2e.sh path/to/velmorin-demo path/to/e2e_cursor_probe}
probe=${2:?usage: desktop_edges_e2e.sh path/to/velmorin-demo path/to/e2e_cursor_probe}
. "$(dirname "$0")/e2e_lib.sh"
. "$(dirname "$0")/desktop_lib.sh"
e2e_begin desktop_edges_e2e xdotool xprop import convert compare openbox Xvfb
ok() { echo "ok ($mode): $*"; }

# The demo's window: Form1 at (128, 97), 538 x 379 outside; the place's client area 477 x 253 at window (22, 41)
# (the form's client at (4, 23), the place at (16, 16) in it, inside a 2-px sunken edge), its content 524 wide.
x=128 y=97 w=538 h=379
place_x=$((x + 22)) place_y=$((y + 41)) place_w=477 place_h=253

# differing BEFORE AFTER SHIFT: how many pixels of the place's client area in AFTER differ from BEFORE's moved
# SHIFT pixels to the left (the content scrolled SHIFT pixels to the right), over the width both show.
differing() {
  local width=$((place_w - $3))
  convert "$1" -crop "${width}x${place_h}+$((place_x + $3))+$place_y" +repage "$tmp/a.png"
  convert "$2" -crop "${width}x${place_h}+$place_x+$place_y" +repage "$tmp/b.png"
  compare -metric AE "$tmp/a.png" "$tmp/b.png" null: 2>&1
}
# expect_scrolled BEFORE SHIFT WHAT: waits up to 5 s for the screen to show BEFORE's place scrolled by SHIFT.
expect_scrolled() {
  local got=
  for _ in $(seq 1 25); do
    shot
    got=$(differing "$1" "$shot_png" "$2")
    [ "$got" = 0 ] && { ok "$3"; return 0; }
    sleep 0.2
  done
  bad "$3: $got pixels differ from the place scrolled by $2"
}

cursor_at() {
  xdotool mousemove "$1" "$2"
  sleep 0.3
  "$probe" || echo "no cursor"
}

run_case() {
  desktop_start "$1" "$demo"
  expect_pixel $((x + 200)) $((y + 10)) 0A246A "the caption is drawn"

  # ---- The horizontal wheel over the place: button 7 turns to the right, 6 back to the left.
  xdotool mousemove $((place_x + 200)) $((place_y + 100))
  sleep 0.3
  shot
  cp "$shot_png" "$tmp/start.png"
  xdotool click 7
  expect_scrolled "$tmp/start.png" 24 "one turn to the right scrolled the place three lines (24 px) to the right"
  xdotool click 6
  expect_scrolled "$tmp/start.png" 0 "one turn to the left scrolled it back"

  # ---- The sizing cursors at the corners.
  local top_left bottom_right top_right bottom_left right
  top_left=$(cursor_at $((x + 1)) $((y + 1)))
  bottom_right=$(cursor_at $((x + w - 2)) $((y + h - 2)))
  top_right=$(cursor_at $((x + w - 2)) $((y + 1)))
  bottom_left=$(cursor_at $((x + 1)) $((y + h - 2)))
  right=$(cursor_at $((x + w - 2)) $((y + 200)))
  echo "cursors ($mode): top left $top_left, bottom right $bottom_right, top right $top_right," \
    "bottom left $bottom_left, right $right"
  [ "$bottom_right" = "$top_left" ] && ok "the bottom-right corner shows the top-left corner's diagonal" ||
    bad "bottom right ($bottom_right) and top left ($top_left) differ"
  [ "$bottom_left" = "$top_right" ] && ok "the bottom-left corner shows the top-right corner's diagonal" ||
    bad "bottom left ($bottom_left) and top right ($top_right) differ"
  [ "$top_left" != "$top_right" ] && ok "the two diagonals differ" || bad "both diagonals are $top_left"
  for c in "$top_left" "$top_right"; do
    case $c in
      "32x32 15,15 "*) ok "a 32 x 32 double arrow with its hot spot in the middle ($c)" ;;
      *) bad "a diagonal cursor is no double arrow with a centred hot spot: $c" ;;
    esac
    [ "$c" != "$right" ] || bad "a diagonal cursor is the side arrow"
  done

  # ---- Destroyed by another client: the main form closes, the program ends well.
  xdotool windowclose "$wid"
  if wait_exit 5; then
    [ "$status" -eq 0 ] && ok "xdotool windowclose ended the demo with status 0" ||
      bad "the program ended with $e2e_ended"
  else
    bad "the demo still runs 5 s after its window was destroyed"
    kill -9 "$pid"
    pid=
  fi
  [ -s "$tmp/demo-$mode.log" ] && bad "the program wrote: $(head -5 "$tmp/demo-$mode.log")"
  kill "$xvfb_pid" 2>/dev/null
}

run_case bare
run_case manager

e2e_finish
