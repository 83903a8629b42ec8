#!/usr/bin/env bash
# The demo on a desktop at 192 dpi: an X server of the test's own whose resource database says `Xft.dpi: 192`
# (loaded with xrdb, as desktops publish their scale; no VELMORIN_DPI), against the same server with an empty
# database (96 dpi). The window is twice the size, the text ink twice as tall, a member dragged lands where the
# scaled rules put it with the drag cursor at twice its size, and the caption's buttons work at their scaled
# places; VELMORIN_DPI overrides the database.
# Keeps a screenshot of the window.
# Needs Xvfb and xrdb; skips (77) without DISPLAY, like the other end-to-end tests.
# Usage: demo_hidpi_e2e.sh path/to/velmorin-demo path/to/e2e_cursor_probe [folder for the screenshots]
set -uo pipefail
demo=${1:?usage: demo_hidpi_e2e.sh velmorin-demo e2e_cursor_probe [shot folder]}
probe=${2:?usage: demo_hidpi_e2e.sh velmorin-demo e2e_cursor_probe [shot folder]}
. "$(dirname "$0")/e2e_lib.sh"
e2e_begin demo_hidpi_e2e xdotool import convert identify od awk xrdb xwininfo Xvfb
e2e_shots=${3:-$tmp}
mkdir -p "$e2e_shots"
e2e_log=$tmp/demo.log
check() { if eval "$2"; then echo "ok: $1"; else bad "$1"; fi; }
unset VELMORIN_DPI

# The server keeps the database after xrdb has gone only with -noreset (it resets when its last client leaves).
e2e_xvfb -noreset
export DISPLAY=$xvfb_display

# win_geometry: "X Y W H" of the demo's window, from the server.
win_geometry() {
  xwininfo -id "$wid" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
    /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, w, h }'
}
start_demo() {
  "$demo" >"$e2e_log" 2>&1 &
  pid=$!
  wid=$(timeout 20 xdotool search --sync --name '^Form1$' | head -1)
  [ -n "$wid" ] || fail "no window named Form1 appeared within 20 s"
}
stop_demo() {
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  pid=
}
# first_line_height X Y W H: the height of the first run of ink rows in an area of the last screenshot.
first_line_height() { ink_rows "$@" | awk '{ split($1, r, "-"); print r[2] - r[1] + 1 }'; }

# ---- At 96 dpi (no Xft.dpi): the reference -----------------------------------------------------------------------
xrdb -query | grep -q . && fail "the new server's resource database is not empty"
start_demo
# The label lies at client (112, 304) in the 4-px frame below the 19-px caption; 406 x 39.
wait_pixel $((128 + 4 + 16 + 2 + 152 + 1)) $((97 + 23 + 16 + 2 + 16 + 1)) FFFFDE || fail "the demo never painted at 96 dpi"
sleep 0.3
read -r x y w h <<<"$(win_geometry)"
check "at 96 dpi the window is 538 x 379 at (128, 97): $w x $h at ($x, $y)" '[ "$w $h $x $y" = "538 379 128 97" ]'
label96=$(first_line_height $((128 + 4 + 112)) $((97 + 23 + 304)) 406 39)
echo "label's first line at 96 dpi: $label96 rows of ink"
stop_demo

# ---- At 192 dpi from the resource database -----------------------------------------------------------------------
printf 'Xft.dpi: 192\n' >"$tmp/resources"
xrdb -nocpp -load "$tmp/resources" || fail "xrdb could not load the resources"
check "the server's database says Xft.dpi 192" '[ "$(xrdb -query)" = "$(printf "Xft.dpi:\t192")" ]'
start_demo
# The classic frame at 192 dpi: 8-px border, 38-px caption; the place at client (32, 32) inside a 4-px sunken edge.
win_x=128 win_y=97
form_x=$((win_x + 8)) form_y=$((win_y + 8 + 38))
view_x=$((form_x + 32 + 4)) view_y=$((form_y + 32 + 4))
at() { echo $((view_x + $1)) $((view_y + $2)); }
client_px() { pixel $((view_x + $1)) $((view_y + $2)); }
settle() { sleep 0.4; }
# TObject's face (HierarchyMember13 at 304, 32 at 192 dpi) shows once the place is painted.
wait_pixel $((view_x + 305)) $((view_y + 33)) FFFFDE || fail "the demo never painted at 192 dpi"
sleep 0.3
read -r x y w h <<<"$(win_geometry)"
check "at 192 dpi the window is 1076 x 758 at (128, 97): $w x $h at ($x, $y)" '[ "$w $h $x $y" = "1076 758 128 97" ]'
shot start
convert "$shot_png" -crop "${w}x$h+$x+$y" +repage "$e2e_shots/demo-192dpi.png"
label192=$(first_line_height $((form_x + 224)) $((form_y + 608)) 812 78)
echo "label's first line at 192 dpi: $label192 rows of ink"
check "the text's ink is about twice as tall as at 96 dpi ($label192 against $label96)" \
  '[ -n "$label96" ] && [ -n "$label192" ] && [ $((label192 * 10)) -ge $((label96 * 17)) ] &&
   [ $((label192 * 10)) -le $((label96 * 24)) ]'
# Inside TObject's 200 x 48 box: the caption's ink, from the top of the T to the foot of the j, as the label's.
tobject=$(first_line_height $((view_x + 306)) $((view_y + 34)) 196 44)
check "a member's caption ink is as tall as the label's ($tobject rows)" \
  '[ -n "$tobject" ] && [ $((tobject - label192)) -ge -2 ] && [ $((tobject - label192)) -le 2 ]'

# ---- A drag and a drop -------------------------------------------------------------------------------------------
# HierarchyMember11 ("THierarchyMember") is 200 x 48 at (640, 400); dropped at (120, 120) it lands centred on the
# release point: at (20, 96), 20..219 x 96..143.
xdotool mousemove $(at 740 424); settle
xdotool mousedown 1; settle
xdotool mousemove $(at 400 250); sleep 0.1
xdotool mousemove $(at 120 120); settle
cursor=$("$probe") || bad "the cursor probe failed"
check "the drag cursor is the 32 x 32 picture at twice its size, hot spot at the arrow's tip ($cursor)" \
  '[[ "$cursor" == "64x64 0,0 "* ]]'
xdotool mouseup 1; settle
shot dropped
check "the box's face is at its new place (20, 96)" '[ "$(client_px 22 98)" = "FFFFDE" ] && [ "$(client_px 217 141)" = "FFFFDE" ]'
check "the box ends at x 219 and y 143" '[ "$(client_px 220 120)" = "FFFFFF" ] && [ "$(client_px 100 144)" = "FFFFFF" ] &&
  [ "$(client_px 219 120)" != "FFFFDE" ] && [ "$(client_px 100 143)" != "FFFFDE" ]'
check "its old area is cleared" '[ "$(client_px 660 410)" = "FFFFFF" ] && [ "$(client_px 820 440)" = "FFFFFF" ]'
# The connector runs from TGraphicControl's centre (740, 296) to the box's centre (120, 120): black near its middle.
check "the connector follows the box" '[ "$(count_colour $((view_x + 430 - 3)) $((view_y + 208 - 3)) 7 7 000000)" -gt 0 ]'

# ---- The caption's buttons at their scaled places ----------------------------------------------------------------
# 32 x 28 each, 4 px inside the 8-px frame: close at the right end, maximise 4 px left of it, minimise against it.
button() {  # NAME WINDOW-X WINDOW-Y WINDOW-WIDTH: the screen centre of a caption button
  local close_left=$(($4 - 8 - 4 - 32))
  case $1 in
    close) echo $(($2 + close_left + 16)) $(($3 + 8 + 4 + 14)) ;;
    max) echo $(($2 + close_left - 4 - 32 + 16)) $(($3 + 8 + 4 + 14)) ;;
  esac
}
xdotool mousemove $(button max "$x" "$y" "$w") click 1; settle
read -r mx my mw mh <<<"$(win_geometry)"
check "the maximise button fills the screen: $mw x $mh at ($mx, $my)" '[ "$mw" -ge 1280 ] && [ "$mh" -ge 1000 ]'
xdotool mousemove $(button max "$mx" "$my" "$mw") click 1; settle
read -r rx ry rw rh <<<"$(win_geometry)"
check "the same button restores 1076 x 758 at (128, 97): $rw x $rh at ($rx, $ry)" '[ "$rw $rh $rx $ry" = "1076 758 128 97" ]'
xdotool mousemove $(button close "$rx" "$ry" "$rw") click 1
if wait_exit 5; then
  check "the close button ends the program with status 0" '[ "$status" -eq 0 ]'
else
  bad "the close button did not end the program within 5 s"
fi

# ---- A desktop's database with other resources, a fraction, and a loosely bound dpi for other programs ------------
printf 'Xft.antialias: 1\n*dpi: 300\nXft.dpi: 143.6\nXft.hintstyle: hintslight\n' >"$tmp/resources"
xrdb -nocpp -load "$tmp/resources" || fail "xrdb could not load the resources"
start_demo
sleep 0.5
read -r x y w h <<<"$(win_geometry)"
check "Xft.dpi 143.6 among other resources is 144 dpi: the window is 807 x 569 ($w x $h)" '[ "$w $h" = "807 569" ]'
stop_demo
xrdb -nocpp -load <(printf 'Xft.dpi: 192\n')

# ---- VELMORIN_DPI overrides the desktop's scale ------------------------------------------------------------------
for case in "144 807 569" "96 538 379"; do
  read -r dpi want_w want_h <<<"$case"
  VELMORIN_DPI=$dpi start_demo
  sleep 0.5
  read -r x y w h <<<"$(win_geometry)"
  check "VELMORIN_DPI=$dpi over Xft.dpi 192: the window is $want_w x $want_h ($w x $h)" '[ "$w $h" = "$want_w $want_h" ]'
  stop_demo
done

e2e_finish
