#!/usr/bin/env bash
# The demo on a desktop, once under a window manager (openbox) and once without one, each on a private X server:
# one title bar (the program's own classic caption, no frame of the manager's), the client area where the form's
# frame puts it, the window moved by dragging its caption, sized by its border (the picture follows), minimised
# and brought back, maximised and restored with the caption's buttons, and closed (by the manager's close request,
# or by the caption's close button without a manager) with exit status 0.
# Usage: desktop_e2e.sh path/to/velmorin-demo
set -uo pipefail
demo=${1:?usage: desktop_e2e.sh path/to/velmorin-demo}
. "$(dirname "$0")/e2e_lib.sh"
. "$(dirname "$0")/desktop_lib.sh"
e2e_begin desktop_e2e xdotool xwininfo xprop import convert openbox wmctrl Xvfb

caption=0A246A face=D4D0C8

# expect_now WANT WHAT COMMAND...: waits up to 5 s for COMMAND to print WANT.
expect_now() {
  local want=$1 what=$2 got=
  shift 2
  for _ in $(seq 1 50); do
    got=$("$@")
    [ "$got" = "$want" ] && { echo "ok ($mode): $what: $want"; return 0; }
    sleep 0.1
  done
  bad "$what: $got, expected $want"
}
expect_geometry() { expect_now "$1 $2 $3 $4" "$5" geometry; }
expect_map_state() { expect_now "$1" "$2" map_state; }
# A press, a move in two steps and a release, with pauses a window manager needs to take the drag over.
drag() {
  xdotool mousemove "$1" "$2"; sleep 0.2
  xdotool mousedown 1; sleep 0.2
  xdotool mousemove $((($1 + $3) / 2)) $((($2 + $4) / 2)); sleep 0.2
  xdotool mousemove "$3" "$4"; sleep 0.2
  xdotool mouseup 1; sleep 0.3
}
click_at() { xdotool mousemove "$1" "$2"; sleep 0.1; xdotool click 1; }
# The caption buttons of a window at X, Y of width W: 16 x 14 each, 2 px inside the 4-px border; close at the
# right end, then 2 px apart the maximise button with the minimise button against it.
button_y() { echo $(($1 + 4 + 2 + 7)); }
close_x() { echo $(($1 + $2 - 4 - 2 - 8)); }
max_x() { echo $(($1 + $2 - 4 - 2 - 16 - 2 - 8)); }
min_x() { echo $(($1 + $2 - 4 - 2 - 16 - 2 - 16 - 8)); }

run_case() {
  desktop_start "$1" "$demo"

  # ---- One title bar, the client area where the frame puts it.
  local x=128 y=97 w=538 h=379
  expect_geometry $x $y $w $h "the window is at the form's Left, Top with its outer size"
  if [ "$mode" = manager ]; then
    extents=$(xprop -id "$wid" _NET_FRAME_EXTENTS)
    grep -q '= 0, 0, 0, 0' <<<"$extents" && echo "ok ($mode): the manager adds no frame ($extents)" ||
      bad "the manager frames the window: $extents"
  fi
  expect_pixel $((x + 200)) $((y + 10)) $caption "our caption at the window's top"
  shot
  [ "$(pixel $((x + 200)) $((y - 3)))" = 000000 ] && echo "ok ($mode): nothing above the caption" ||
    bad "something is drawn above the window's caption: $(pixel $((x + 200)) $((y - 3)))"
  [ "$(pixel $((x + 200)) $((y + 21)))" = "$caption" ] && [ "$(pixel $((x + 200)) $((y + 22)))" = "$face" ] &&
    echo "ok ($mode): the caption ends at window row 22" || bad "the caption does not end at row 22"
  # The client area starts at window (4, 23): the form's face there, the place's sunken edge 16 px further.
  [ "$(pixel $((x + 4)) $((y + 23)))" = "$face" ] && [ "$(pixel $((x + 4 + 16)) $((y + 23 + 100)))" = 808080 ] &&
    echo "ok ($mode): the client area starts at window (4, 23)" || bad "the client area is not at window (4, 23)"
  # The small icon at the caption's left, the three buttons at its right.
  icon=$(convert "$tmp/shot.png" -crop 16x16+$((x + 4 + 2))+$((y + 4 + 1)) +repage -depth 8 -format %c histogram:info:- |
    awk -v c="#$caption" 'toupper($3) != c { n += $1 } END { print n + 0 }')
  [ "$icon" -ge 30 ] && echo "ok ($mode): the caption shows the icon ($icon pixels)" ||
    bad "no icon at the caption's left ($icon pixels)"
  for b in min max close; do
    bx=$("${b}_x" $x $w)
    [ "$(pixel $((bx - 7)) $(($(button_y $y) - 6)))" = FFFFFF ] && echo "ok ($mode): the $b button is raised" ||
      bad "no raised $b button at ($bx, $(button_y $y))"
  done

  # ---- Moved by its caption.
  drag $((x + 200)) $((y + 10)) $((x + 250)) $((y + 50))
  x=$((x + 50)) y=$((y + 40))
  expect_geometry $x $y $w $h "dragging the caption moved the window"
  expect_pixel $((x + 200)) $((y + 10)) $caption "the caption at the new place"

  # ---- Sized by its bottom-right corner: the frame and the form's face follow to the new edges.
  drag $((x + w - 2)) $((y + h - 2)) $((x + w - 2 + 60)) $((y + h - 2 + 40))
  w=$((w + 60)) h=$((h + 40))
  expect_geometry $x $y $w $h "dragging the corner sized the window"
  expect_pixel $((x + w - 1)) $((y + 200)) 404040 "the frame's dark outer edge at the new right side"
  expect_pixel $((x + w - 30)) $((y + h - 20)) "$face" "the form's face in the new area"
  expect_pixel $((x + w - 100)) $((y + 10)) "$caption" "the caption across the new width"

  # ---- Minimised with its button, then brought back.
  click_at "$(min_x $x $w)" "$(button_y $y)"
  expect_map_state IsUnMapped "the minimise button took the window off the screen"
  if [ "$mode" = manager ]; then
    xprop -id "$wid" WM_STATE | grep -q Iconic && echo "ok ($mode): the manager holds it as an icon" ||
      bad "the manager does not hold the window iconic"
    wmctrl -i -a "$wid"
  else
    xdotool windowmap "$wid"
  fi
  expect_map_state IsViewable "the window is back"
  expect_geometry $x $y $w $h "it came back where it was"
  expect_pixel $((x + w - 30)) $((y + h - 20)) "$face" "with its picture"

  # ---- Maximised and restored with the caption's middle button.
  click_at "$(max_x $x $w)" "$(button_y $y)"
  expect_geometry 0 0 1280 1024 "the maximise button made the window fill the screen"
  expect_pixel 600 10 $caption "the caption across the screen"
  expect_pixel 1270 1000 "$face" "the form's face down to the screen's corner"
  click_at "$(max_x 0 1280)" "$(button_y 0)"
  expect_geometry $x $y $w $h "the restore button put it back"

  # ---- Closed: the manager's close request, or the caption's close button without one.
  if [ "$mode" = manager ]; then
    wmctrl -i -c "$wid"
  else
    click_at "$(close_x $x $w)" "$(button_y $y)"
  fi
  wait_exit 5 || fail "the program is still running 5 s after the close"
  [ "$status" -eq 0 ] && echo "ok ($mode): closed with exit status 0" || bad "the program ended with $e2e_ended"
  [ -s "$tmp/demo-$mode.log" ] && bad "the program wrote on its way: $(head -3 "$tmp/demo-$mode.log")"
}

run_case manager
run_case bare

if [ "$e2e_failures" -gt 0 ]; then
  for log in "$tmp"/demo-*.log; do [ -s "$log" ] && { echo "desktop_e2e: $log:"; cat "$log"; }; done
  echo "desktop_e2e: $e2e_failures checks failed"
  exit 1
fi
echo "desktop_e2e: passed"
