#!/usr/bin/env bash
# The demo program on a real X server: starts velmorin-demo, reads the form, the place with its two trees, the
# label and the Print button from screenshots, scrolls the place to its bottom-right corner with the scroll bars'
# arrows like a user, checks the first tree there, and closes the window with the caption's close button.
# Needs DISPLAY pointing at a running X server (Xvfb, no window manager); skips (77) without one.
# Usage: demo_e2e.sh path/to/velmorin-demo [folder for the screenshots]
set -uo pipefail
demo=${1:?usage: demo_e2e.sh path/to/velmorin-demo [shot folder]}
. "$(dirname "$0")/e2e_lib.sh"
e2e_begin demo_e2e xdotool import convert identify od awk
shots=${2:-$tmp}
mkdir -p "$shots"
e2e_shots=$shots
e2e_log=$tmp/demo.log

# ---- Geometry -------------------------------------------------------------------------------------------------
# The form's window lands exactly at its stored Left/Top with its stored outer size (no window manager). Our own
# classic frame: 4-px border and a 19-px caption, so the form's client area starts at window (4, 23). The place
# lies at client (16, 16), 497 x 273, inside a 2-px sunken edge: its client origin is at window (22, 41), and with
# both 16-px scroll bars its client area is 477 x 253.
win_x=128 win_y=97 win_w=538 win_h=379
form_x=$((win_x + 4)) form_y=$((win_y + 23))
place_x=$((form_x + 16)) place_y=$((form_y + 16)) place_w=497 place_h=273
view_x=$((place_x + 2)) view_y=$((place_y + 2)) view_w=477 view_h=253
# Scroll range less the page: 524 - 477 across, 441 - 253 down.
max_dx=47 max_dy=188

# The thirteen members: name left top width height face-colour parent ("-" for none), from the form description.
members="HierarchyMember1 320 264 100 24 FFFF00 -
HierarchyMember2 216 312 100 24 FFFF00 HierarchyMember1
HierarchyMember3 424 312 100 24 FFFF00 HierarchyMember1
HierarchyMember4 255 384 100 24 FF0000 HierarchyMember2
HierarchyMember5 255 414 100 24 FF0000 HierarchyMember4
HierarchyMember6 384 400 100 41 FFFF00 HierarchyMember3
HierarchyMember7 152 56 100 24 FFFFDE HierarchyMember13
HierarchyMember8 152 96 100 24 FFFFDE HierarchyMember7
HierarchyMember9 152 136 100 24 FFFFDE HierarchyMember8
HierarchyMember10 320 136 100 24 FFFFDE HierarchyMember9
HierarchyMember11 320 200 100 24 FFFFDE HierarchyMember10
HierarchyMember12 16 192 100 57 FFFFDE HierarchyMember9
HierarchyMember13 152 16 100 24 FFFFDE -"

# ---- Pixels (shot, pixel, count_colour, count_ink, ink_rows and wait_pixel come from e2e_lib.sh) --------------
# A pixel of the last screenshot checked against RRGGBB; a wrong one is reported and the other checks go on.
expect_px() {
  local got
  got=$(pixel "$1" "$2")
  if [ "$got" = "$3" ]; then echo "ok: $4 ($1, $2) is #$3"; else bad "$4: pixel ($1, $2) is #$got, expected #$3"; fi
}

# ---- What the place must show, at a scroll position -----------------------------------------------------------
# Lists every member with its box in screen coordinates at scroll position DX, DY: name x y w h colour parent.
boxes() {
  echo "$members" | awk -v dx="$1" -v dy="$2" -v ox="$view_x" -v oy="$view_y" \
    '{ print $1, ox + $2 - dx, oy + $3 - dy, $4, $5, $6, $7 }'
}
# Lists the connectors at scroll position DX, DY: child, then the midpoint of the line's visible stretch (outside
# every box, inside the place's client area) in screen coordinates, or "none" when no part of it is in view.
# Lines run from the parent's centre to the child's centre (halves rounded toward zero); the visible stretch is
# found by stepping along the line, one pixel along its longer axis at a time.
connectors() {
  boxes "$1" "$2" | awk -v vx="$view_x" -v vy="$view_y" -v vw="$view_w" -v vh="$view_h" '
    { n++; name[n] = $1; x[n] = $2; y[n] = $3; w[n] = $4; h[n] = $5; parent[n] = $7; idx[$1] = n }
    function inbox(px, py,   k) {
      for (k = 1; k <= n; k++)  # one pixel of margin: a line may touch the frame where it leaves the box
        if (px >= x[k] - 1 && px <= x[k] + w[k] && py >= y[k] - 1 && py <= y[k] + h[k]) return 1
      return 0
    }
    function trunc(v) { return v < 0 ? -int(-v) : int(v) }
    END {
      for (i = 1; i <= n; i++) {
        if (parent[i] == "-") continue
        p = idx[parent[i]]
        x0 = x[p] + trunc(w[p] / 2); y0 = y[p] + trunc(h[p] / 2)
        x1 = x[i] + trunc(w[i] / 2); y1 = y[i] + trunc(h[i] / 2)
        steps = (x1 - x0) ^ 2 > (y1 - y0) ^ 2 ? x1 - x0 : y1 - y0
        if (steps < 0) steps = -steps
        m = 0
        for (s = 0; s <= steps; s++) {
          px = x0 + int((x1 - x0) * s / steps + ((x1 - x0) >= 0 ? 0.5 : -0.5))
          py = y0 + int((y1 - y0) * s / steps + ((y1 - y0) >= 0 ? 0.5 : -0.5))
          if (px < vx + 1 || px >= vx + vw - 1 || py < vy + 1 || py >= vy + vh - 1 || inbox(px, py)) continue
          m++; sx[m] = px; sy[m] = py
        }
        if (m == 0) print name[i], "none"
        else print name[i], sx[int((m + 1) / 2)], sy[int((m + 1) / 2)]
      }
    }'
}
# Whether a 3 x 3 square around a screen pixel holds a black pixel (a line may be one pixel off our stepping).
black_near() { [ "$(count_colour $(($1 - 1)) $(($2 - 1)) 3 3 000000)" -gt 0 ]; }

# Checks the boxes that lie wholly in view: face just inside the 1-px raised frame at two corners, the frame's
# light top-left and dark bottom-right.
check_boxes() {
  local name x y w h colour parent shown=0
  while read -r name x y w h colour parent; do
    [ "$x" -ge "$view_x" ] && [ "$y" -ge "$view_y" ] && [ $((x + w)) -le $((view_x + view_w)) ] &&
      [ $((y + h)) -le $((view_y + view_h)) ] || continue
    shown=$((shown + 1))
    expect_px $((x + 1)) $((y + 1)) "$colour" "$name face, top left"
    expect_px $((x + w - 2)) $((y + h - 2)) "$colour" "$name face, bottom right"
    expect_px "$x" "$y" FFFFFF "$name raised frame, light corner"
    expect_px $((x + w - 1)) $((y + h - 1)) 808080 "$name raised frame, dark corner"
  done < <(boxes "$1" "$2" | grep -E "$3")
  [ "$shown" -eq "$4" ] || bad "$shown boxes of /$3/ wholly in view at scroll ($1, $2), expected $4"
}
# Checks the connectors of the members matching a pattern: each has a black pixel at the middle of its visible
# stretch.
check_connectors() {
  local name cx cy shown=0
  while read -r name cx cy; do
    [ "$cx" = none ] && { bad "the connector to $name is not in view at scroll ($1, $2)"; continue; }
    shown=$((shown + 1))
    if black_near "$cx" "$cy"; then echo "ok: connector to $name is black near ($cx, $cy)"
    else bad "connector to $name: no black pixel near ($cx, $cy)"; fi
  done < <(connectors "$1" "$2" | grep -E "^($3) ")
  [ "$shown" -eq "$4" ] || bad "$shown connectors of /$3/ in view at scroll ($1, $2), expected $4"
}

# ---- Start ----------------------------------------------------------------------------------------------------
"$demo" >"$tmp/demo.log" 2>&1 &
pid=$!
wid=$(timeout 20 xdotool search --sync --name '^Form1$' | head -1)
[ -n "$wid" ] || fail "no window named Form1 appeared within 20 s"
echo "ok: the Form1 window exists ($wid)"
geometry=$(xdotool getwindowgeometry "$wid")
grep -q "Position: $win_x,$win_y " <<<"$geometry" || fail "the window is not at ($win_x, $win_y): $geometry"
grep -q "Geometry: ${win_w}x$win_h" <<<"$geometry" || fail "the window is not $win_w x $win_h: $geometry"
echo "ok: the window is at ($win_x, $win_y), $win_w x $win_h"

# The whole picture is there once the last member painted (TObject's face, painted last).
wait_pixel $((view_x + 152 + 1)) $((view_y + 16 + 1)) FFFFDE start || fail "the place never showed its members"
sleep 0.3
shot start

# The form, its caption and the place's sunken frame (outer dark grey and black-ish on the top and left, white and
# face colour on the bottom and right).
expect_px $((form_x + 8)) $((form_y + 300)) D4D0C8 "form face"
expect_px "$place_x" $((place_y + 100)) 808080 "place edge, outer left"
expect_px $((place_x + 1)) $((place_y + 100)) 404040 "place edge, inner left"
expect_px $((place_x + 100)) "$place_y" 808080 "place edge, outer top"
expect_px $((place_x + 100)) $((place_y + 1)) 404040 "place edge, inner top"
expect_px $((place_x + place_w - 1)) $((place_y + 100)) FFFFFF "place edge, outer right"
expect_px $((place_x + place_w - 2)) $((place_y + 100)) D4D0C8 "place edge, inner right"
expect_px $((place_x + 100)) $((place_y + place_h - 1)) FFFFFF "place edge, outer bottom"
expect_px $((place_x + 100)) $((place_y + place_h - 2)) D4D0C8 "place edge, inner bottom"
for p in "2 2" "470 4" "4 246" "300 60" "60 120"; do
  set -- $p
  expect_px $((view_x + $1)) $((view_y + $2)) FFFFFF "place background at client ($1, $2)"
done

# Both scroll bars: arrow buttons with black glyphs at their ends, the checkered track beside the thumb, the face
# square in the corner between them.
vbar_x=$((view_x + view_w)) hbar_y=$((view_y + view_h))
expect_px $((vbar_x + 8)) $((view_y + 8)) 000000 "vertical bar, up arrow glyph"
expect_px $((vbar_x + 8)) $((view_y + view_h - 9)) 000000 "vertical bar, down arrow glyph"
expect_px $((vbar_x + 1)) $((view_y + 1)) FFFFFF "vertical bar, up arrow's raised edge"
expect_px $((view_x + 8)) $((hbar_y + 8)) 000000 "horizontal bar, left arrow glyph"
expect_px $((view_x + view_w - 9)) $((hbar_y + 8)) 000000 "horizontal bar, right arrow glyph"
expect_px $((vbar_x + 8)) $((hbar_y + 8)) D4D0C8 "the square between the bars"
# The vertical thumb covers 253/441 of the track at the top: the lower track is checkered white and face.
[ "$(count_colour $((vbar_x + 2)) $((view_y + 200)) 12 20 FFFFFF)" -ge 100 ] &&
  [ "$(count_colour $((vbar_x + 2)) $((view_y + 200)) 12 20 D4D0C8)" -ge 100 ] &&
  echo "ok: vertical bar, checkered track below the thumb" || bad "vertical bar: no checkered track below the thumb"
[ "$(count_colour $((view_x + view_w - 30)) $((hbar_y + 2)) 10 12 FFFFFF)" -ge 50 ] &&
  echo "ok: horizontal bar, checkered track right of the thumb" || bad "horizontal bar: no track right of the thumb"

# The second tree is in view: seven cream boxes with their frames, and its six connectors.
check_boxes 0 0 "^HierarchyMember(7|8|9|10|11|12|13) " 7
check_connectors 0 0 "HierarchyMember(7|8|9|10|11|12)" 6
# Lines run under the boxes: where the line to TGraphicControl's child enters its box, the face shows.
expect_px $((view_x + 370)) $((view_y + 201)) FFFFDE "the line to THierarchyMember is hidden inside its box"
expect_px $((view_x + 202)) $((view_y + 57)) FFFFDE "the line to TPersistent is hidden inside its box"
# Each cream box shows its caption: dark ink inside the frame.
while read -r name x y w h _; do
  ink=$(count_ink $((x + 2)) $((y + 2)) $((w - 4)) $((h - 4)))
  [ "$ink" -ge 20 ] && echo "ok: $name shows its caption ($ink ink pixels)" || bad "$name: no caption ($ink ink pixels)"
done < <(boxes 0 0 | grep -E "^HierarchyMember(7|8|9|10|11|12|13) ")
# The first tree lies below the visible area: no yellow or red face and none of its lines in the place.
yellow=$(count_colour "$view_x" "$view_y" "$view_w" "$view_h" FFFF00)
red=$(count_colour "$view_x" "$view_y" "$view_w" "$view_h" FF0000)
[ "$yellow" -eq 0 ] && [ "$red" -eq 0 ] && echo "ok: the first tree is out of view" ||
  bad "the first tree shows before scrolling ($yellow yellow, $red red pixels)"
if connectors 0 0 | grep -E "^HierarchyMember(2|3|4|5|6) " | grep -qv none; then
  bad "a connector of the first tree would be in view at the start"
fi

# The label: three lines of text in three 13-px bands inside its rectangle, nothing right below it.
label_x=$((form_x + 112)) label_y=$((form_y + 304))
rows=$(ink_rows "$label_x" "$label_y" 406 39)
echo "label ink rows: $rows"
[ "$(wc -w <<<"$rows")" -eq 3 ] || bad "the label shows $(wc -w <<<"$rows") text rows, expected 3: $rows"
for band in 0 1 2; do
  ink=$(count_ink "$label_x" $((label_y + band * 13)) 406 13)
  [ "$ink" -ge 200 ] && echo "ok: label line $((band + 1)) has ink ($ink pixels)" ||
    bad "label line $((band + 1)): $ink ink pixels"
done
# Line 1 is the longest: it reaches past 350 px; line 3 is short and ends before 300 px.
[ "$(count_ink $((label_x + 350)) "$label_y" 56 13)" -gt 0 ] || bad "label line 1 does not reach past 350 px"
[ "$(count_ink $((label_x + 300)) $((label_y + 26)) 106 13)" -eq 0 ] || bad "label line 3 reaches past 300 px"

# The Print button: face, its caption in the middle.
button_x=$((form_x + 16)) button_y=$((form_y + 304))
expect_px $((button_x + 6)) $((button_y + 12)) D4D0C8 "Print button face"
ink=$(count_ink $((button_x + 20)) $((button_y + 5)) 35 15)
[ "$ink" -ge 20 ] && echo "ok: the Print button shows its caption ($ink ink pixels)" || bad "Print button: no caption"

# ---- Scroll to the bottom right with the arrows -----------------------------------------------------------------
# One click moves a line (8 px): 24 clicks reach the bottom, 6 the right; more only press against the end.
xdotool mousemove $((vbar_x + 8)) $((view_y + view_h - 8)) click --repeat 30 --delay 40 1
xdotool mousemove $((view_x + view_w - 8)) $((hbar_y + 8)) click --repeat 10 --delay 40 1
xdotool mousemove $((form_x + 300)) $((form_y + 340))
wait_pixel $((view_x + 320 - max_dx + 1)) $((view_y + 264 - max_dy + 1)) FFFF00 scrolled ||
  bad "HierarchyMember1 never showed at its scrolled place"
sleep 0.3
shot scrolled

# The first tree: yellow and red boxes at their scrolled places, its five connectors.
check_boxes $max_dx $max_dy "^HierarchyMember(1|2|3|4|5|6) " 6
check_connectors $max_dx $max_dy "HierarchyMember(2|3|4|5|6)" 5
# The red branch has white text: light pixels inside the frame (the red face itself is darker than mid grey, and
# antialiased glyphs blend towards white); the yellow boxes have dark text.
while read -r name x y w h colour _; do
  if [ "$colour" = FF0000 ]; then
    white=$(count_ink $((x + 2)) $((y + 2)) $((w - 4)) $((h - 4)) light)
    [ "$white" -ge 20 ] && echo "ok: $name shows white text ($white light pixels)" || bad "$name: no white text"
  else
    ink=$(count_ink $((x + 2)) $((y + 2)) $((w - 4)) $((h - 4)))
    [ "$ink" -ge 20 ] && echo "ok: $name shows dark text ($ink ink pixels)" || bad "$name: no dark text"
  fi
done < <(boxes $max_dx $max_dy | grep -E "^HierarchyMember(1|2|3|4|5|6) ")
# HierarchyMember6 wraps its long caption: two or more separate rows of text inside its 100 x 41 box.
read -r _ x y w h _ < <(boxes $max_dx $max_dy | grep "^HierarchyMember6 ")
rows=$(ink_rows $((x + 2)) $((y + 2)) $((w - 4)) $((h - 4)))
echo "HierarchyMember6 ink rows: $rows"
[ "$(wc -w <<<"$rows")" -ge 2 ] && echo "ok: HierarchyMember6 wraps its caption" ||
  bad "HierarchyMember6 shows $(wc -w <<<"$rows") text rows, expected 2 or more: $rows"
# The second tree moved with the scroll: THierarchyMember's box now sits 47 px left and 188 px up.
expect_px $((view_x + 320 - max_dx + 1)) $((view_y + 200 - max_dy + 1)) FFFFDE "THierarchyMember face after the scroll"
# And the scroll ended exactly at the end: one line further would have moved nothing, and the rightmost and
# lowest box edges lie on the client area's edges.
expect_px $((view_x + view_w - 2)) $((view_y + 312 - max_dy + 1)) FFFF00 "HierarchyMember3 reaches the right edge"
expect_px $((view_x + 384 - max_dx + 1)) $((view_y + view_h - 2)) FFFF00 "HierarchyMember6 reaches the bottom edge"

# ---- Close with the caption's close button ------------------------------------------------------------------------
# The button is 16 x 14 at 2 px inside the border, at the right end of the caption.
close_x=$((win_x + win_w - 4 - 2 - 8)) close_y=$((win_y + 4 + 2 + 7))
xdotool mousemove "$close_x" "$close_y" click 1
wait_exit 5 || fail "the close button did not end the program within 5 s"
[ "$status" -eq 0 ] && echo "ok: the program ended with status 0" || bad "the program ended with $e2e_ended"

if [ "$e2e_failures" -gt 0 ]; then
  e2e_show_log
  echo "demo_e2e: $e2e_failures checks failed; screenshots in $shots"
  exit 1
fi
echo "demo_e2e: passed (screenshots in $shots)"
