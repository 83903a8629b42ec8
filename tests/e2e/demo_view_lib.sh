# Sourced by the end-to-end scripts that drag in the demo's form, after e2e_lib.sh: where the place's client area
# lies on the screen, and reading and comparing it.
# check WHAT TEST: a check that counts a failure (bad) and goes on.
check() { if eval "$2"; then echo "ok: $1"; else bad "$1"; fi; }

# The form's window lies at (128, 97) with the classic frame (4-px border, 19-px caption); the place lies at
# client (16, 16) inside a 2-px sunken edge, so its client area starts at screen (150, 138) and is 477 x 253.
view_x=150 view_y=138 view_w=477 view_h=253
# Screen point of a point of the place's client area.
at() { echo $((view_x + $1)) $((view_y + $2)); }
# Screen pixel of a client point of the place, from the last screenshot.
client_px() { pixel $((view_x + $1)) $((view_y + $2)); }
settle() { sleep 0.4; }
# A screenshot NAME, and the place's client area of it kept for comparing.
view_shot() {
  shot "$1"
  convert "$shot_png" -crop "${view_w}x${view_h}+$view_x+$view_y" +repage "$tmp/view_$1.png"
}
same_view() { [ "$(compare -metric AE "$tmp/view_$1.png" "$tmp/view_$2.png" null: 2>&1)" = 0 ]; }
