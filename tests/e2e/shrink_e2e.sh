#!/usr/bin/env bash
# The demo shrunk below its content, once under a window manager (openbox) and once without one, each on a private
# X server: sized by `xdotool windowsize` to 480 x 340 and to 302 x 202, then minimised and brought back, the form
# shows both scroll bars, and its frame, both bars and the sizing corner are painted in their colours although the
# place and the Print button lie under them (none of their pixels shows there); a click on the vertical bar's down
# arrow, over the place, scrolls the form.
# Usage: shrink_e2e.sh path/to/velmorin-demo [folder for screenshots]
set -uo pipefail
demo=${1:?usage: shrink_e2e.sh path/to/velmorin-demo [shots]}
e2e_shots=${2:-}
. "$(dirname "$0")/e2e_lib.sh"
. "$(dirname "$0")/desktop_lib.sh"
e2e_begin shrink_e2e xdotool xwininfo xprop import convert identify openbox wmctrl Xvfb
[ -n "$e2e_shots" ] && mkdir -p "$e2e_shots"
ok() { echo "ok ($mode): $*"; }

# The classic colours: face (and the frame's inner rings), highlight, shadow, dark shadow, the members' cream.
face=D4D0C8 light=FFFFFF shadow=808080 dark=404040 black=000000 cream=FFFFDE

# wait_for WANT COMMAND...: waits up to 5 s for COMMAND to print WANT; false when it never does.
wait_for() {
  local want=$1
  shift
  for _ in $(seq 1 50); do
    [ "$("$@")" = "$want" ] && return 0
    sleep 0.1
  done
  return 1
}

# check_frame STEP: the window at $x $y, $w x $h with both bars: each part of the non-client area the place or
# the Print button lies under has its colours and no black (the picture of a part never painted) but the arrows'
# glyphs; the sizing corner is plain face; no cream of a member anywhere in it.
check_frame() {
  local step=$1
  # Wait for the picture to settle: the corner's face at the new size.
  local cx=$((x + w - 4 - 16)) cy=$((y + h - 4 - 16))
  wait_pixel $((cx + 8)) $((cy + 8)) $face "$mode-$step" || true
  local n
  n=$(count_colour $cx $cy 16 16 $face)
  [ "$n" -eq 256 ] && ok "$step: the sizing corner is plain face" || bad "$step: the sizing corner has $n face pixels of 256"
  # The right and bottom borders: a dark outer line, a shadow line, two lines of face.
  for part in "right $((x + w - 4)) $((y + 23)) 4 $((h - 27))" "bottom $((x + 4)) $((y + h - 4)) $((w - 8)) 4"; do
    set -- $part
    local name=$1 px=$2 py=$3 pw=$4 ph=$5 cells=$(($4 * $5))
    local good=$(($(count_colour "$px" "$py" "$pw" "$ph" $face) + $(count_colour "$px" "$py" "$pw" "$ph" $shadow) +
      $(count_colour "$px" "$py" "$pw" "$ph" $dark)))
    [ "$good" -eq "$cells" ] && ok "$step: the $name border is all frame colours" ||
      bad "$step: the $name border has $((cells - good)) pixels of other colours"
  done
  # The bars: face, highlight (the dithered track, the buttons' light edges), shadows and the arrows' glyphs only;
  # black only in the two glyphs (16 pixels each).
  for part in "vertical $((x + w - 20)) $((y + 23)) 16 $((h - 43))" \
    "horizontal $((x + 4)) $((y + h - 20)) $((w - 24)) 16"; do
    set -- $part
    local name=$1 px=$2 py=$3 pw=$4 ph=$5 cells=$(($4 * $5))
    local blacks=$(count_colour "$px" "$py" "$pw" "$ph" $black)
    local good=$(($(count_colour "$px" "$py" "$pw" "$ph" $face) + $(count_colour "$px" "$py" "$pw" "$ph" $light) +
      $(count_colour "$px" "$py" "$pw" "$ph" $shadow) + $(count_colour "$px" "$py" "$pw" "$ph" $dark) + blacks))
    [ "$good" -eq "$cells" ] && ok "$step: the $name bar is all scroll bar colours" ||
      bad "$step: the $name bar has $((cells - good)) pixels of other colours"
    [ "$blacks" -eq 32 ] && ok "$step: black in the $name bar only in its arrows" ||
      bad "$step: $blacks black pixels in the $name bar, 32 expected (the two arrows)"
    n=$(count_colour "$px" "$py" "$pw" "$ph" $light)
    [ "$n" -ge 64 ] && ok "$step: the $name bar shows its light edges and dithered track ($n pixels)" ||
      bad "$step: the $name bar has only $n light pixels"
  done
  n=$(count_colour $((x + w - 20)) $((y + 23)) 20 $((h - 23)) $cream)
  n=$((n + $(count_colour $x $((y + h - 20)) $w 20 $cream)))
  [ "$n" -eq 0 ] && ok "$step: no member's pixel outside the client area" || bad "$step: $n cream pixels outside the client area"
  # Inside the client area the place still shows: its sunken edge at form client (16, 16).
  [ "$(pixel $((x + 4 + 16 + 40)) $((y + 23 + 16)))" = $shadow ] && ok "$step: the place's edge inside the client area" ||
    bad "$step: the place's top edge is #$(pixel $((x + 4 + 16 + 40)) $((y + 23 + 16))), not $shadow"
}

# size_to W H: xdotool windowsize, then the window's geometry checked.
size_to() {
  xdotool windowsize "$wid" "$1" "$2"
  w=$1 h=$2
  wait_for "$x $y $w $h" geometry && ok "sized to $w x $h" || bad "the window is $(geometry), not $x $y $w $h"
}

run_case() {
  desktop_start "$1" "$demo"
  x=128 y=97 w=538 h=379
  wait_for "$x $y $w $h" geometry || fail "the window is $(geometry), not at $x $y $w $h"
  expect_pixel $((x + 200)) $((y + 10)) 0A246A "the caption"

  size_to 480 340
  check_frame 480x340
  size_to 302 202
  check_frame 302x202

  # Minimised with the caption's button (16 x 14, 2 px inside the border, the third from the right).
  xdotool mousemove $((x + w - 4 - 2 - 16 - 2 - 16 - 8)) $((y + 4 + 2 + 7))
  sleep 0.1
  xdotool click 1
  wait_for IsUnMapped map_state || bad "minimising did not take the window off the screen"
  if [ "$mode" = manager ]; then wmctrl -i -a "$wid"; else xdotool windowmap "$wid"; fi
  wait_for IsViewable map_state || fail "the window did not come back"
  wait_for "$x $y $w $h" geometry || bad "it came back at $(geometry)"
  check_frame restored

  # A click on the vertical bar's down arrow, over the place: the form scrolls, the place's top edge moves up.
  local edge_x=$((x + 4 + 16 + 40)) edge_y=$((y + 23 + 16))
  xdotool mousemove $((x + w - 12)) $((y + h - 20 - 8))
  sleep 0.1
  xdotool click 1
  local moved=
  for _ in $(seq 1 30); do
    shot
    [ "$(pixel $edge_x $edge_y)" != $shadow ] && { moved=1; break; }
    sleep 0.1
  done
  [ -n "$moved" ] && ok "the down arrow over the place scrolled the form" ||
    bad "the place did not move after a click on the form's down arrow"

  kill "$pid"
  wait_exit 5 || fail "the program did not end on SIGTERM"
  [ "$status" -eq 0 ] || bad "the program ended with $e2e_ended after SIGTERM"
  [ -s "$tmp/demo-$mode.log" ] && bad "the program wrote: $(head -3 "$tmp/demo-$mode.log")"
  kill "$xvfb_pid" 2>/dev/null
}

run_case manager
run_case bare

e2e_finish
