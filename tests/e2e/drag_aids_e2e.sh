#!/usr/bin/env bash
# Dragging a member to the demo's first tree, which lies below the view, on a real X server with real input from
# xdotool, in a program that shows the demo's form with the place's DragAutoScroll and DragOutline on: the pointer
# held near the place's bottom edge scrolls the place down to the end of its range while the dragged box's outline
# (inverted pixels) follows the pointer; dropped beside HierarchyMember2, the box lands on the same row in the
# scrolled content, no outline is left, and the view is what a fresh paint shows.
# Needs DISPLAY pointing at a running X server (Xvfb, no window manager); skips (77) without one.
# Usage: drag_aids_e2e.sh path/to/e2e_drag_aids_app [folder for the screenshots]
set -uo pipefail
app=${1:?usage: drag_aids_e2e.sh e2e_drag_aids_app [shot folder]}
. "$(dirname "$0")/e2e_lib.sh"
e2e_begin drag_aids_e2e xdotool import convert compare
e2e_shots=${2:-$tmp}
mkdir -p "$e2e_shots"
e2e_log=$tmp/app.log
. "$(dirname "$0")/demo_view_lib.sh"
# first_row X COLOUR: the first client row, from the top of the view, where column X shows COLOUR (none: empty).
first_row() {
  local y
  for ((y = 0; y < view_h; y++)); do
    [ "$(client_px "$1" "$y")" = "$2" ] && { echo "$y"; return; }
  done
}

"$app" >"$e2e_log" 2>&1 &
pid=$!
wid=$(timeout 20 xdotool search --sync --name '^Form1$' | head -1)
[ -n "$wid" ] || fail "no window named Form1 appeared within 20 s"
expect_pixel $((view_x + 153)) $((view_y + 17)) '#FFFFDE' "the place painted"
sleep 0.3
view_shot start
check "the first tree does not show at first (no yellow box in the view)" \
  '[ "$(count_colour $view_x $view_y $view_w $view_h FFFF00)" -eq 0 ]'

# TObject (HierarchyMember13, 100 x 24 at 152, 16) is taken and held 8 px above the bottom edge, over nothing.
xdotool mousemove $(at 200 28); settle
xdotool mousedown 1; settle
xdotool mousemove $(at 300 150); sleep 0.1
xdotool mousemove $(at 200 245)
sleep 1.5
view_shot held
top2=$(first_row 266 FFFF00)      # HierarchyMember2's face (yellow, content rows 313..335)
echo "HierarchyMember2's face shows from client row ${top2:-nowhere}"
check "the place scrolled down under the held pointer: the first tree shows" '[ -n "$top2" ]'
scrolled=$((313 - ${top2:-313}))
echo "scrolled by $scrolled"
check "it scrolled to the end of the range (441 - 253)" '[ "$scrolled" -eq 188 ]'
# The outline of a 100 x 24 box centred on (200, 245): its top edge, rows 233 and 234 from x 150, lies over the
# white background, which shows there inverted (black); its sides are cut off by the view's bottom edge.
outline_black() { count_colour $((view_x + 152)) $((view_y + 233)) 96 2 000000; }
check "the dragged box's outline shows over the place, inverted" '[ "$(outline_black)" -eq 192 ]'
check "inside the outline the place shows as it is" '[ "$(client_px 200 240)" = "FFFFFF" ]'

# Dropped beside HierarchyMember2 (216..315 x 312..335 in the content): centred on (100, 324) of the content.
xdotool mousemove $(at 100 $((324 - scrolled))); settle
xdotool mouseup 1; settle
view_shot dropped
check "no outline is left where it was" '[ "$(outline_black)" -eq 0 ]'
obj=$(first_row 130 FFFFDE)       # right of HierarchyMember12, which ends at 115
echo "TObject's face shows from client row ${obj:-nowhere}, HierarchyMember2's from $(first_row 266 FFFF00)"
check "TObject landed on HierarchyMember2's row of the scrolled content" '[ -n "$obj" ] && [ "$obj" = "$(first_row 266 FFFF00)" ]'
check "TObject's face spans 51..148 at its row" \
  '[ "$(client_px 51 $((obj + 2)))" = "FFFFDE" ] && [ "$(client_px 148 $((obj + 2)))" = "FFFFDE" ] && [ "$(client_px 151 $((obj + 2)))" = "FFFFFF" ]'
# Unmapped and mapped again, the window is painted afresh: the same pixels.
xdotool windowunmap --sync "$wid"; settle
xdotool windowmap --sync "$wid"; settle
view_shot fresh
check "after the drop the view is what a fresh paint shows" 'same_view dropped fresh'

e2e_finish
