#!/usr/bin/env bash
# Moving members of the demo by drag and drop on a real X server, with real input from xdotool: a member dragged
# to a free spot lands centred on the release point, its connector follows and its old area is cleared; Escape
# during a drag, a release over another member and a release outside the place move nothing; the cursor (read from
# the server) differs between a spot that refuses and one that accepts, and is the arrow again afterwards.
# Needs DISPLAY pointing at a running X server (Xvfb, no window manager); skips (77) without one.
# Usage: demo_drag_e2e.sh path/to/velmorin-demo path/to/e2e_cursor_probe [folder for the screenshots]
set -uo pipefail
demo=${1:?usage: demo_drag_e2e.sh velmorin-demo e2e_cursor_probe [shot folder]}
probe=${2:?usage: demo_drag_e2e.sh velmorin-demo e2e_cursor_probe [shot folder]}
. "$(dirname "$0")/e2e_lib.sh"
e2e_begin demo_drag_e2e xdotool import convert compare
e2e_shots=${3:-$tmp}
mkdir -p "$e2e_shots"
e2e_log=$tmp/demo.log
. "$(dirname "$0")/demo_view_lib.sh"
# Whether a 5 x 5 square around a client point holds a black pixel (a line may be a pixel off our arithmetic).
black_near() { [ "$(count_colour $((view_x + $1 - 2)) $((view_y + $2 - 2)) 5 5 000000)" -gt 0 ]; }
cursor() { "$probe"; }
# Drags with the left button from one client point to another along a few steps.
press_at() { xdotool mousemove $(at "$1" "$2"); settle; xdotool mousedown 1; settle; }
move_to() {
  xdotool mousemove $(at $(( ($1 + $3) / 2 )) $(( ($2 + $4) / 2 ))); sleep 0.1
  xdotool mousemove $(at "$3" "$4"); settle
}
release() { xdotool mouseup 1; settle; }

"$demo" >"$tmp/demo.log" 2>&1 &
pid=$!
wid=$(timeout 20 xdotool search --sync --name '^Form1$' | head -1)
[ -n "$wid" ] || fail "no window named Form1 appeared within 20 s"
# The whole picture is there once TObject's box (HierarchyMember13, painted last) shows its face.
expect_pixel $((view_x + 153)) $((view_y + 17)) '#FFFFDE' "the demo's place painted"
sleep 0.3

# ---- Cursors, and a member dragged to a free spot ----------------------------------------------------------------
# HierarchyMember11 ("THierarchyMember", 100 x 24 at 320, 200) goes to 60, 60: it lands at 10, 48.
xdotool mousemove $(at 440 40); settle
arrow=$(cursor) || fail "the cursor probe failed"
echo "cursor over the free place: $arrow"
press_at 370 212
refuse=$(cursor)
echo "cursor over the dragged member itself: $refuse"
move_to 370 212 60 60
accept=$(cursor)
echo "cursor over the free place during the drag: $accept"
check "the cursor refusing differs from the cursor accepting" '[ "$refuse" != "$accept" ]'
check "the drag cursors are not the arrow" '[ "$refuse" != "$arrow" ] && [ "$accept" != "$arrow" ]'
check "the accepting cursor has its hot spot at the arrow tip of its 32 x 32 picture" '[[ "$accept" == "32x32 0,0 "* ]]'
check "the refusing cursor has its hot spot in the middle of the circle" '[[ "$refuse" == "32x32 15,15 "* ]]'
xdotool mousemove $(at 200 68); settle   # over HierarchyMember7
check "over another member the cursor refuses" '[ "$(cursor)" = "$refuse" ]'
xdotool mousemove $(at 60 60); settle
release
check "after the drop the cursor is the arrow again" '[ "$(cursor)" = "$arrow" ]'
view_shot dropped
# The box is 10..109 x 48..71: a white (highlight) frame on the top and left, dark on the right and bottom.
check "the box's face is at its new place (10, 48)" '[ "$(client_px 11 49)" = "FFFFDE" ] && [ "$(client_px 108 70)" = "FFFFDE" ]'
check "the box's frame ends at x 109 and y 71" '[ "$(client_px 109 60)" != "FFFFFF" ] && [ "$(client_px 110 60)" = "FFFFFF" ] &&
  [ "$(client_px 50 71)" != "FFFFFF" ] && [ "$(client_px 50 72)" = "FFFFFF" ]'
check "its old area is cleared" '[ "$(client_px 330 205)" = "FFFFFF" ] && [ "$(client_px 410 220)" = "FFFFFF" ]'
check "the old connector to TGraphicControl is gone" '[ "$(client_px 370 180)" = "FFFFFF" ]'
check "the connector follows: black on the line from (370, 148) to (60, 60)" 'black_near 292 126'

# ---- Escape during a drag moves nothing ----------------------------------------------------------------------------
view_shot before_escape
press_at 200 28                          # HierarchyMember13, "TObject"
move_to 200 28 420 60
check "the free spot accepts" '[ "$(cursor)" = "$accept" ]'
xdotool key Escape; settle
check "Escape brings the arrow back at once" '[ "$(cursor)" = "$arrow" ]'
release
view_shot after_escape
check "Escape moved nothing" 'same_view before_escape after_escape'

# ---- A release over another member moves nothing ----------------------------------------------------------------
press_at 200 148                         # HierarchyMember9, "TControl"
move_to 200 148 370 148                  # over HierarchyMember10
release
view_shot over_member
check "a release over another member moved nothing" 'same_view after_escape over_member'

# ---- A release outside the place moves nothing --------------------------------------------------------------------
press_at 200 148
xdotool mousemove 600 420; sleep 0.1     # over the form below the place
xdotool mousemove 900 600; settle        # outside the application's window
check "outside the application the cursor refuses" '[ "$(cursor)" = "$refuse" ]'
release
view_shot outside
check "a release outside the place moved nothing" 'same_view over_member outside'
check "the cursor is the arrow again" '[ "$(xdotool mousemove $(at 440 40); sleep 0.3; cursor)" = "$arrow" ]'

if [ "$e2e_failures" -gt 0 ]; then
  echo "demo_drag_e2e: $e2e_failures checks failed; screenshots in $e2e_shots"
  exit 1
fi
echo "demo_drag_e2e: passed (screenshots in $e2e_shots)"
